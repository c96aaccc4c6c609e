// Opening the preference file and the ways that can go wrong.

#include <sqlite3.h>

#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/services/Timestamp.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSessionOnly = "; preferences are kept for this session only";

// Codes for which Open moves the file aside and starts again. The comparison is with primary
// result codes, which SQLite returns unless extended codes are switched on.
bool IsNotADatabase(int code)
{
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

bool IsLocked(int code)
{
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Journal files that SQLite would replay into a database at `file`; they travel with it.
constexpr std::string_view kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Renames `file` (and its journal files) to "<file>.corrupt-<time>[-n]"; returns the new path, or
// an empty path with `error` set.
fs::path MoveAside(const fs::path& file, std::string& error)
{
    // The timestamp has one-second resolution, so a name already taken gets a number:
    // prefs.db.corrupt-20240501-123456, then the same ending in -1.
    const std::string base = file.string() + ".corrupt-" + FileNameTimestamp();
    fs::path aside = base;
    for (int n = 1; fs::exists(aside) || fs::exists(aside.string() + "-wal"); ++n)
        aside = fmt::format("{}-{}", base, n);

    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // A companion that cannot be moved makes the result empty, so that Open does not create a
    // fresh database beside an old journal.
    for (std::string_view suffix : kCompanionSuffixes) {
        const fs::path companion = file.string() + std::string(suffix);
        if (!fs::exists(companion, ec)) continue;
        fs::rename(companion, aside.string() + std::string(suffix), ec);
        if (ec) {
            error = fmt::format("cannot move {}: {}", companion.string(), ec.message());
            return {};
        }
    }
    return aside;
}

// A non-empty file that does not start with SQLite's header. SQLite itself would take some of these
// (a one-byte file, for one) for an empty database and overwrite them.
bool HasForeignContent(const fs::path& file)
{
    static constexpr char kHeader[] = "SQLite format 3";  // 16 bytes with the terminating zero
    std::ifstream in(file, std::ios::binary);
    // A missing or unreadable file is not called foreign; AttachFile then creates it or reports
    // the error.
    if (!in) return false;
    char start[sizeof kHeader] = {};
    in.read(start, sizeof start);
    const auto count = in.gcount();
    // gcount is valid even when the read hit the end early. Zero bytes pass as a new database, 1
    // to 15 are too short for the header, and 16 are compared in full.
    return count > 0 && (count < static_cast<std::streamsize>(sizeof start) ||
                         std::memcmp(start, kHeader, sizeof kHeader) != 0);
}

// Result rows, such as the mode that journal_mode returns, are discarded; error text is read from
// the connection.
int Exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

}  // namespace

// AttachFile either leaves the store backed by the file or resets it to session-only, so this
// method only has to pick the recovery and the log line.
std::unique_ptr<Prefs> Prefs::Open(const fs::path& file, Log& log, std::chrono::milliseconds busyTimeout)
{
    auto prefs = std::unique_ptr<Prefs>(new Prefs(log));
    const std::string name = file.string();

    std::error_code ec;
    if (const fs::path dir = file.parent_path(); !dir.empty() && !fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) {
            log.Error(fmt::format("cannot create preferences directory {}: {}{}", dir.string(), ec.message(),
                                  kSessionOnly));
            return prefs;
        }
    }

    // This text is used only when the content check settles the matter; AttachFile clears it and
    // sets its own.
    std::string message = "file is not a database";
    const int code = HasForeignContent(file) ? SQLITE_NOTADB : prefs->AttachFile(file, busyTimeout, message);
    if (code == SQLITE_OK) return prefs;

    if (IsNotADatabase(code)) {
        std::string error;
        const fs::path aside = MoveAside(file, error);
        if (aside.empty()) {
            log.Error(fmt::format("prefs file {} is not a database ({}) and cannot be moved aside: {}{}", name,
                                  message, error, kSessionOnly));
            return prefs;
        }
        // Tried once: the old file is out of the way, so a second failure is logged rather than
        // leading to another move.
        const int freshCode = prefs->AttachFile(file, busyTimeout, message);
        if (freshCode == SQLITE_OK)
            log.Error(fmt::format("prefs file {} is not a database; moved it to {} and started a fresh store", name,
                                  aside.string()));
        else
            log.Error(fmt::format("prefs file {} is not a database; moved it to {} but cannot start a fresh store: "
                                  "{}{}",
                                  name, aside.string(), message, kSessionOnly));
        return prefs;
    }

    if (IsLocked(code))
        log.Error(fmt::format("prefs file {} is locked by another process{}", name, kSessionOnly));
    else
        log.Error(fmt::format("cannot open prefs file {}: {}{}", name, message, kSessionOnly));
    return prefs;
}

// Order matters: the busy timeout comes before the first statement that may meet a lock, the
// schema before the statements that name its table, and loading last. Failures go through fail,
// which leaves no half-open state.
int Prefs::AttachFile(const fs::path& file, std::chrono::milliseconds busyTimeout, std::string& message)
{
    Detach();
    values_.clear();
    message.clear();
    const auto fail = [&](int code) {
        // The text must be copied before Detach closes the connection that owns it. A message
        // already set, such as PrepareSchema's, is kept as the more specific one.
        if (message.empty()) message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        Detach();
        values_.clear();
        return code;
    };

    // An absolute name, so that a relative path starting with "file:" is never read as a URI.
    std::error_code ec;
    const fs::path target = fs::absolute(file, ec);
    int rc = sqlite3_open_v2((ec ? file : target).c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when opening fails, so fail can read its message and
    // has to close it.
    if (rc != SQLITE_OK) return fail(rc);
    path_ = file;
    sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout.count()));

    if ((rc = Exec(db_, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc);
    if ((rc = Exec(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    if ((rc = PrepareSchema(message)) != SQLITE_OK) return fail(rc);
    // SQLite may open a write-protected file read-only despite the READWRITE flag, and a current
    // schema needs no write that would reveal it.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        message = "the file is read-only";
        return fail(SQLITE_READONLY);
    }

    const char* upsert =
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
    if ((rc = sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr)) != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr)) != SQLITE_OK)
        return fail(rc);
    if ((rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &deleteAll_, nullptr)) != SQLITE_OK)
        return fail(rc);
    if (!LoadValues()) return fail(sqlite3_errcode(db_));
    return SQLITE_OK;
}

// Creates the table in a fresh file; refuses a file written by a newer schema, so that it is not damaged.
int Prefs::PrepareSchema(std::string& message)
{
    sqlite3_stmt* query = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &query, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(query);
    // A new database has user_version 0 and goes on to creation; 1 is ready as it is, and 2 would
    // be refused.
    const int version = rc == SQLITE_ROW ? sqlite3_column_int(query, 0) : 0;
    sqlite3_finalize(query);
    if (rc != SQLITE_ROW) return sqlite3_errcode(db_);

    if (version > kSchemaVersion) {
        message = fmt::format("it was written by a newer version (schema {}, this program knows {})", version,
                              kSchemaVersion);
        return SQLITE_ERROR;
    }
    if (version == kSchemaVersion) return SQLITE_OK;

    // BEGIN IMMEDIATE takes the write lock up front, and IF NOT EXISTS tolerates another process
    // having created the table since the version was read. Table and version commit together.
    const std::string create = fmt::format(
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
        "PRAGMA user_version = {};"
        "COMMIT;",
        kSchemaVersion);
    rc = Exec(db_, create.c_str());
    if (rc != SQLITE_OK) {
        // Saved before the ROLLBACK, which replaces the connection's error state.
        const int code = sqlite3_errcode(db_);
        message = sqlite3_errmsg(db_);
        Exec(db_, "ROLLBACK");
        return code != SQLITE_OK ? code : rc;
    }
    return SQLITE_OK;
}
