#pragma once
// Typed key-value preferences kept in an SQLite file.
//
// Values live in memory and every change is written through at once, one committed transaction
// per write (WAL journal, synchronous=NORMAL: a committed write survives a killed process). When the
// file cannot be used (locked by another process, unwritable directory, newer schema) the store
// logs one error line and keeps values for the session only. A file that is not a database is moved
// aside, never wiped. A write that fails later is logged once per kind of failure; the value is still
// kept for the session, so reads stay consistent with writes.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

class Log;
struct sqlite3;
struct sqlite3_stmt;

class Prefs {
public:
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{1500};
    static constexpr int kSchemaVersion = 1;

    // Never null: falls back to a session-only store (with an error line) when the file is unusable.
    static std::unique_ptr<Prefs> Open(const std::filesystem::path& file, Log& log,
                                       std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    static std::unique_ptr<Prefs> OpenInMemory(Log& log);

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // A key that is missing or was stored with another type gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string defaultValue = "") const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // The file behind the store; empty for a session-only store.
    const std::filesystem::path& path() const { return path_; }
    bool isPersistent() const { return db_ != nullptr; }

private:
    using Value = std::variant<int, float, std::string>;

    explicit Prefs(Log& log);
    // Opens `file` as this store's backing file; on failure returns the SQLite result code, with
    // `message` saying why, and leaves the store session-only.
    int AttachFile(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout, std::string& message);
    int PrepareSchema(std::string& message);
    bool LoadValues();
    void Store(std::string_view key, Value value);
    void Persist(std::string_view key, const Value& value);
    // Steps a write statement; a failure is logged once per kind (SQLite result code).
    void Run(sqlite3_stmt* statement, std::string_view action, std::string_view key);
    void ReportWriteFailure(int code, std::string_view action, std::string_view key);
    void Detach();

    Log& log_;
    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::set<int> reportedFailures_;  // SQLite result codes already logged
};
