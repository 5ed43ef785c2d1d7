#pragma once
// The persistent settings store: string values by string key, kept in one SQLite file
// (settings.sqlite3 in the data directory). Reads come from memory; SetString and DeleteKey only
// touch memory until Flush, which writes every pending change in one transaction, so a crash or a
// kill at any moment leaves the file holding either the old values or the new ones.
//
// The file keeps a write-ahead log, so another program reading it never holds up a save. A save
// waits only briefly for another writer; what it could not write stays pending (and readable) and
// goes out with the next Flush, or when the store closes, which may wait longer.
//
// The player's file is never deleted: a file that cannot be opened or fails its integrity check is
// renamed aside with a timestamp, logged, and a fresh store is started (holding the old values when
// they could still be read). A sound file on a full, read-only or failing disk stays where it is.
// Tables the game does not know are left alone. When no file can be written the store keeps
// working in memory (with the values it could read), so play never stops over storage.
#include "platform/base/Current.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class DataDirectory;

class SettingsStore {
public:
    static constexpr std::string_view kFileName = "settings.sqlite3";

    explicit SettingsStore(std::filesystem::path file);
    // The store of a data directory (the folder is created when missing).
    static std::unique_ptr<SettingsStore> OpenIn(const DataDirectory& directory);
    // Flushes what is still pending.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    static SettingsStore& Current() { return Engine::Current<SettingsStore>::Get(); }
    using Scope = Engine::Current<SettingsStore>::Scope;

    std::optional<std::string> GetString(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    bool HasKey(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    // Every key, sorted.
    std::vector<std::string> Keys() const;

    // Writes pending changes in one transaction. False (and logged) when they could not be written;
    // they stay pending and the next Flush tries again.
    bool Flush();
    bool HasPendingChanges() const;

    const std::filesystem::path& FilePath() const;
    // False when the store runs in memory only because no file could be used.
    bool IsPersistent() const;
    // Where an unusable file was moved when this store was opened, if that happened.
    const std::optional<std::filesystem::path>& SetAsidePath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
