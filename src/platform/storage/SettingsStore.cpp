#include "platform/storage/SettingsStore.h"

#include "platform/log/Log.h"
#include "platform/storage/BrowserFiles.h"
#include "platform/storage/DataDirectory.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fmt/format.h>
#include <map>
#include <system_error>

namespace Engine {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";
// A delete and an insert rather than an upsert: they need no key constraint, so a settings table
// of another shape (an older or newer game's) is still written without being rebuilt.
constexpr const char* kInsert = "INSERT INTO settings (key, value) VALUES (?1, ?2)";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, value FROM settings";
// Opening happens once, at start-up, and may wait for another program's write to end; so may the
// last flush, when the store closes.
constexpr int kOpenBusyTimeoutMs = 2000;
// A save runs on the game thread: it waits about a frame for another writer, then keeps its
// changes pending for the next flush. Readers never make it wait (write-ahead log).
constexpr int kSaveBusyTimeoutMs = 20;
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

// Failures of the disk rather than of the file: setting the file aside would not help.
bool IsMediumError(int code) {
    int primary = code & 0xFF;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_READONLY ||
           primary == SQLITE_NOMEM || primary == SQLITE_PERM;
}

} // namespace

struct SettingsStore::Impl {
    std::filesystem::path file;
    sqlite3* db = nullptr;
    Statement insert;
    Statement remove;
    std::map<std::string, std::string, std::less<>> values;
    // nullopt marks a deletion.
    std::map<std::string, std::optional<std::string>, std::less<>> pending;
    std::optional<std::filesystem::path> setAside;
    bool flushFailureLogged = false;
    // The failure that stopped the last operation, taken when it happened: a later ROLLBACK or
    // statement would replace SQLite's own last error.
    int errorCode = SQLITE_OK;
    std::string error;
    // The last open read every value, even if the file then proved unusable.
    bool valuesRead = false;

    ~Impl() { Close(); }

    void Close() {
        insert.reset();
        remove.reset();
        // The _v2 form also closes a connection whose failed statement is finalized only after this.
        if (db != nullptr) sqlite3_close_v2(db);
        db = nullptr;
    }

    void Record(int code) {
        errorCode = code;
        error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    }

    bool Exec(const char* sql) {
        char* message = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            errorCode = rc;
            error = message != nullptr ? message : sqlite3_errstr(rc);
        }
        sqlite3_free(message);
        return rc == SQLITE_OK;
    }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        if (rc != SQLITE_OK) {
            Record(rc);
            sqlite3_finalize(statement);
            return nullptr;
        }
        return Statement(statement);
    }

    // Runs a write statement once; the bound text is only borrowed for the call.
    bool Run(sqlite3_stmt* statement, std::string_view key, const std::string* value) {
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value != nullptr)
            sqlite3_bind_text(statement, 2, value->data(), static_cast<int>(value->size()), SQLITE_STATIC);
        int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) Record(rc);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc == SQLITE_DONE;
    }

    // Write-ahead log with full sync: a commit is atomic against kills and power loss, and a program
    // that only reads the file never blocks a save. When the mode cannot be changed now (another
    // program holds the file in the old mode, a full disk has no room for the log) the store goes on
    // in the file's mode; a file that is not a database fails the steps after this one.
    void UseWriteAheadLog() { Exec("PRAGMA journal_mode = WAL"); }

    bool ReadValues() {
        Statement select = Prepare(kSelectAll);
        if (!select) return false;
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            auto text = [&](int column) {
                const unsigned char* raw = sqlite3_column_text(select.get(), column);
                int size = sqlite3_column_bytes(select.get(), column);
                return raw == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(raw), size);
            };
            values[text(0)] = text(1);
        }
        if (rc != SQLITE_DONE) Record(rc);
        return rc == SQLITE_DONE;
    }

    // Reads the values of a file on a medium that cannot be written (a read-only file system keeps a
    // write-ahead log from being opened), taking no locks and touching no side files. The store then
    // runs in memory with them.
    bool ReadOnlyValues() {
        std::string uri = "file:";
        for (unsigned char c : file.string()) {
            if (std::isalnum(c) || std::strchr("/._-~", c) != nullptr)
                uri += static_cast<char>(c);
            else
                uri += fmt::format("%{:02X}", c);
        }
        uri += "?immutable=1";
        values.clear();
        bool read =
            sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
            ReadValues();
        Close();
        if (!read) values.clear();
        return read;
    }

    // Unwritable: the file is sound but cannot take a write now (a full disk, a read-only or failing
    // medium); it is kept where it is.
    enum class OpenResult { Ok, Unusable, Unwritable, Locked, NoFile };

    // Opens `file` and reads every value; on failure `reason` says why.
    OpenResult TryOpen(std::string& reason) {
        values.clear();
        valuesRead = false;
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            Record(rc);
            reason = error;
            Close();
            std::error_code ec;
            return std::filesystem::exists(file, ec) ? OpenResult::Unusable : OpenResult::NoFile;
        }
        sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
        sqlite3_extended_result_codes(db, 1);

        auto fail = [&] {
            reason = error;
            Close();
            if (IsLockError(errorCode)) return OpenResult::Locked;
            return IsMediumError(errorCode) ? OpenResult::Unwritable : OpenResult::Unusable;
        };
        if (!Exec("PRAGMA synchronous = FULL")) return fail();
        UseWriteAheadLog();

        Statement check = Prepare("PRAGMA integrity_check(3)");
        if (!check) return fail();
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) {
            Record(rc);
            return fail();
        }
        std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        check.reset();
        if (verdict != "ok") {
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
            reason = "integrity check: " + verdict;
            Close();
            return OpenResult::Unusable;
        }

        if (!Exec(kCreateTable) || !ReadValues()) return fail();
        valuesRead = true;

        insert = Prepare(kInsert);
        if (insert) remove = Prepare(kDelete);
        if (!insert || !remove) return fail();
        sqlite3_busy_timeout(db, kSaveBusyTimeoutMs);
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
            // A file that could be read but not written: its values go on in the fresh one.
            std::map<std::string, std::string, std::less<>> carried;
            if (valuesRead) carried = values;
            setAside = MoveAside();
            if (!setAside) {
                if (!valuesRead) valuesRead = ReadOnlyValues();
                Logger::Error(fmt::format("Settings store {} cannot be used ({}) and cannot be moved aside; "
                                          "settings {}are kept in memory only for this run",
                                          file.string(), reason, valuesRead ? "are read from it but " : ""));
                return;
            }
            Logger::Error(
                fmt::format("Settings store {} cannot be used ({}); kept it as {} and started a fresh "
                            "one{}",
                            file.string(), reason, setAside->string(),
                            carried.empty() ? "" : " with the values it held"));
            result = TryOpen(reason);
            for (auto& [key, value] : carried) {
                values.insert_or_assign(key, value);
                pending.insert_or_assign(key, std::move(value));
            }
        }
        if (result == OpenResult::Ok) return;
        if (result == OpenResult::Unwritable) {
            if (!valuesRead && !setAside) valuesRead = ReadOnlyValues();
            Logger::Error(
                fmt::format("Settings store {} cannot be written ({}); settings {}are kept in memory "
                            "only for this run",
                            file.string(), reason, valuesRead ? "are read from it but " : ""));
            return;
        }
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
            if (!Run(remove.get(), key, nullptr) || (value && !Run(insert.get(), key, &*value))) {
                Rollback();
                return false;
            }
        }
        if (Exec("COMMIT")) return true;
        Rollback();
        return false;
    }

    // SQLite ends the transaction by itself after some failures (a full disk among them); a
    // rollback then has nothing to do and its error must not replace the one recorded.
    void Rollback() {
        if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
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
    if (!HasPendingChanges() || _impl->db == nullptr) return;
    // Nothing waits for this frame any more: give another program's write time to end.
    sqlite3_busy_timeout(_impl->db, kOpenBusyTimeoutMs);
    // The last chance for these changes: one entry of its own, whatever the streak logged.
    _impl->flushFailureLogged = true;
    if (!Flush())
        Logger::Error(fmt::format("Settings store {}: the last changes of this run could not be saved ({})",
                                  _impl->file.string(), _impl->error));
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
        if (!_impl->flushFailureLogged) {
            std::string message =
                fmt::format("Settings store {}: saving failed ({}); the changes are kept and "
                            "saved with the next save",
                            _impl->file.string(), _impl->error);
            if (IsLockError(_impl->errorCode))
                Logger::Warning(message);
            else
                Logger::Error(message);
        }
        _impl->flushFailureLogged = true;
        return false;
    }
    _impl->flushFailureLogged = false;
    _impl->pending.clear();
    // In a browser the file is in memory until its mirror is synced; the save is not done before.
    BrowserFiles::Persist();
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
