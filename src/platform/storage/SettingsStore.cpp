#include "platform/storage/SettingsStore.h"

#include "platform/log/Log.h"
#include "platform/storage/DataDirectory.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fmt/format.h>
#include <map>
#include <system_error>

namespace Engine {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO "
                                "UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, value FROM settings";
constexpr int kBusyTimeoutMs = 2000;
// Files SQLite keeps next to the database; they travel with it when it is set aside, so a stale
// journal is never replayed into the fresh file.
constexpr const char* kSideFiles[] = {"-journal", "-wal", "-shm"};

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

std::string LocalTimestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

bool IsLockError(int code) {
    int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

} // namespace

struct SettingsStore::Impl {
    std::filesystem::path file;
    sqlite3* db = nullptr;
    Statement upsert;
    Statement remove;
    std::map<std::string, std::string, std::less<>> values;
    // nullopt marks a deletion.
    std::map<std::string, std::optional<std::string>, std::less<>> pending;
    std::optional<std::filesystem::path> setAside;
    bool flushFailureLogged = false;

    ~Impl() { Close(); }

    void Close() {
        upsert.reset();
        remove.reset();
        if (db != nullptr) sqlite3_close(db);
        db = nullptr;
    }

    std::string LastError() const { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

    bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            return nullptr;
        return Statement(statement);
    }

    enum class OpenResult { Ok, Unusable, Locked, NoFile };

    // Opens `file` and reads every value; on failure `reason` says why.
    OpenResult TryOpen(std::string& reason) {
        values.clear();
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            reason = LastError();
            Close();
            std::error_code ec;
            return std::filesystem::exists(file, ec) ? OpenResult::Unusable : OpenResult::NoFile;
        }
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        sqlite3_extended_result_codes(db, 1);

        auto fail = [&](int code) {
            reason = LastError();
            Close();
            return IsLockError(code) ? OpenResult::Locked : OpenResult::Unusable;
        };
        // The rollback journal with full sync: a commit is atomic against kills and power loss.
        if (!Exec("PRAGMA journal_mode = DELETE") || !Exec("PRAGMA synchronous = FULL"))
            return fail(sqlite3_errcode(db));

        Statement check = Prepare("PRAGMA integrity_check(3)");
        if (!check) return fail(sqlite3_errcode(db));
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return fail(rc);
        std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        check.reset();
        if (verdict != "ok") {
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
            reason = "integrity check: " + verdict;
            Close();
            return OpenResult::Unusable;
        }

        if (!Exec(kCreateTable)) return fail(sqlite3_errcode(db));
        Statement select = Prepare(kSelectAll);
        if (!select) return fail(sqlite3_errcode(db));
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            auto text = [&](int column) {
                const unsigned char* raw = sqlite3_column_text(select.get(), column);
                int size = sqlite3_column_bytes(select.get(), column);
                return raw == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(raw), size);
            };
            values[text(0)] = text(1);
        }
        if (rc != SQLITE_DONE) return fail(rc);
        select.reset();

        upsert = Prepare(kUpsert);
        remove = Prepare(kDelete);
        if (!upsert || !remove) return fail(sqlite3_errcode(db));
        return OpenResult::Ok;
    }

    // Renames the file (and its side files) to <name>.unusable-<timestamp>; never deletes.
    std::optional<std::filesystem::path> MoveAside() {
        std::error_code ec;
        std::string stamp = LocalTimestamp();
        std::filesystem::path target;
        for (int attempt = 1;; ++attempt) {
            std::string suffix = ".unusable-" + stamp + (attempt > 1 ? fmt::format("-{}", attempt) : "");
            target = file;
            target += suffix;
            if (!std::filesystem::exists(target, ec)) break;
        }
        std::filesystem::rename(file, target, ec);
        if (ec) return std::nullopt;
        for (const char* side : kSideFiles) {
            std::filesystem::path from = file;
            from += side;
            if (!std::filesystem::exists(from, ec)) continue;
            std::filesystem::path to = target;
            to += side;
            std::filesystem::rename(from, to, ec);
        }
        return target;
    }

    void Open() {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::string reason;
        OpenResult result = TryOpen(reason);
        if (result == OpenResult::Unusable) {
            setAside = MoveAside();
            if (setAside) {
                Logger::Error(fmt::format(
                    "Settings store {} cannot be used ({}); kept it as {} and started a fresh one",
                    file.string(), reason, setAside->string()));
                result = TryOpen(reason);
            } else {
                Logger::Error(fmt::format("Settings store {} cannot be used ({}) and cannot be moved aside; "
                                          "settings are kept in memory only for this run",
                                          file.string(), reason));
                return;
            }
        }
        if (result == OpenResult::Ok) return;
        if (result == OpenResult::Locked)
            Logger::Error(
                fmt::format("Settings store {} is locked by another program ({}); settings are kept "
                            "in memory only for this run",
                            file.string(), reason));
        else
            Logger::Error(fmt::format("Settings store {} cannot be created ({}); settings are kept in memory "
                                      "only for this run",
                                      file.string(), reason));
    }

    bool WritePending() {
        if (!Exec("BEGIN IMMEDIATE")) return false;
        for (const auto& [key, value] : pending) {
            sqlite3_stmt* statement = value ? upsert.get() : remove.get();
            sqlite3_reset(statement);
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (value)
                sqlite3_bind_text(statement, 2, value->data(), static_cast<int>(value->size()),
                                  SQLITE_STATIC);
            int rc = sqlite3_step(statement);
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            if (rc != SQLITE_DONE) {
                Exec("ROLLBACK");
                return false;
            }
        }
        if (Exec("COMMIT")) return true;
        Exec("ROLLBACK");
        return false;
    }
};

SettingsStore::SettingsStore(std::filesystem::path file) : _impl(std::make_unique<Impl>()) {
    _impl->file = std::move(file);
    _impl->Open();
}

std::unique_ptr<SettingsStore> SettingsStore::OpenIn(const DataDirectory& directory) {
    directory.EnsureExists();
    return std::make_unique<SettingsStore>(directory.File(kFileName));
}

SettingsStore::~SettingsStore() {
    if (HasPendingChanges()) Flush();
}

std::optional<std::string> SettingsStore::GetString(std::string_view key) const {
    auto it = _impl->values.find(key);
    if (it == _impl->values.end()) return std::nullopt;
    return it->second;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = _impl->values.find(key);
    return it == _impl->values.end() ? std::string(fallback) : it->second;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return _impl->values.find(key) != _impl->values.end();
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    _impl->values.insert_or_assign(std::string(key), std::string(value));
    _impl->pending.insert_or_assign(std::string(key), std::string(value));
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = _impl->values.find(key);
    if (it == _impl->values.end()) return;
    _impl->values.erase(it);
    _impl->pending.insert_or_assign(std::string(key), std::nullopt);
}

std::vector<std::string> SettingsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_impl->values.size());
    for (const auto& entry : _impl->values) keys.push_back(entry.first);
    return keys;
}

bool SettingsStore::Flush() {
    if (_impl->pending.empty()) return true;
    if (_impl->db == nullptr) return false;
    if (!_impl->WritePending()) {
        // One entry per failure streak: a full disk must not flood the log every save.
        if (!_impl->flushFailureLogged)
            Logger::Error(fmt::format("Settings store {}: saving failed ({})", _impl->file.string(),
                                      _impl->LastError()));
        _impl->flushFailureLogged = true;
        return false;
    }
    _impl->flushFailureLogged = false;
    _impl->pending.clear();
    return true;
}

bool SettingsStore::HasPendingChanges() const {
    return !_impl->pending.empty();
}

const std::filesystem::path& SettingsStore::FilePath() const {
    return _impl->file;
}

bool SettingsStore::IsPersistent() const {
    return _impl->db != nullptr;
}

const std::optional<std::filesystem::path>& SettingsStore::SetAsidePath() const {
    return _impl->setAside;
}

} // namespace Engine
