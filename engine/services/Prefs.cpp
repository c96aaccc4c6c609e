/*
 * Serves preferences from an in-memory map and copies each change into SQLite through prepared
 * statements when a database is attached. Reads touch only the map; setters go through Store,
 * which updates the map before calling Persist, so a failed write cannot make reads disagree with
 * what was set. A null db_ marks a session-only store and switches off the database half of writes
 * and deletes. LoadValues fills the map when a file is attached, and Detach releases the
 * statements and the connection.
 */
#include "engine/services/Prefs.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/services/Log.h"

namespace {

// Values of the `type` column.
enum StoredType : int { kInt = 0, kFloat = 1, kString = 2 };

// Null covers both a missing key and a value of another type, so the getters need one test to fall
// back to the default. The map's std::less<> allows lookup by string_view without building a
// std::string.
template <class T>
const T* Find(const std::map<std::string, std::variant<int, float, std::string>, std::less<>>& values,
              std::string_view key)
{
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

// Only a reference is kept, so the log must outlive the store.
Prefs::Prefs(Log& log) : log_(log) {}

Prefs::~Prefs()
{
    Detach();
}

std::unique_ptr<Prefs> Prefs::OpenInMemory(Log& log)
{
    return std::unique_ptr<Prefs>(new Prefs(log));
}

int Prefs::GetInt(std::string_view key, int defaultValue) const
{
    const int* value = Find<int>(values_, key);
    return value ? *value : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const
{
    const float* value = Find<float>(values_, key);
    return value ? *value : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string defaultValue) const
{
    const std::string* value = Find<std::string>(values_, key);
    return value ? *value : std::move(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value)
{
    Store(key, value);
}

void Prefs::SetFloat(std::string_view key, float value)
{
    Store(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value)
{
    Store(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) const
{
    return values_.find(key) != values_.end();
}

void Prefs::DeleteKey(std::string_view key)
{
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    // The row is deleted even if the map had no such key, because LoadValues may have skipped a
    // malformed row that is still in the file.
    if (!db_) return;
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Run(delete_, "delete preference", key);
}

void Prefs::DeleteAll()
{
    values_.clear();
    if (db_) Run(deleteAll_, "delete all preferences", {});
}

void Prefs::Store(std::string_view key, Value value)
{
    const auto it = values_.find(key);
    // Assigning to the variant also replaces the stored type, so a key can change from int to
    // string.
    if (it != values_.end()) it->second = value;
    else values_.emplace(std::string(key), value);
    Persist(key, value);
}

void Prefs::Persist(std::string_view key, const Value& value)
{
    if (!db_) return;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 2, kInt);
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        // SQLite stores NaN as NULL; loading maps a NULL float back to NaN.
        sqlite3_bind_int(upsert_, 2, kFloat);
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_int(upsert_, 2, kString);
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    Run(upsert_, "save preference", key);
}

void Prefs::Run(sqlite3_stmt* statement, std::string_view action, std::string_view key)
{
    const int code = sqlite3_step(statement);
    // Reported right after the step, while sqlite3_errmsg still describes this failure; the reset
    // and cleared bindings then ready the statement for its next use.
    if (code != SQLITE_DONE) ReportWriteFailure(code, action, key);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

void Prefs::ReportWriteFailure(int code, std::string_view action, std::string_view key)
{
    // The low byte is the primary result code: SQLITE_IOERR_WRITE, 778, becomes 10, SQLITE_IOERR,
    // so its variants count as one kind.
    if (!reportedFailures_.insert(code & 0xff).second) return;
    const std::string subject = key.empty() ? std::string(action) : fmt::format("{} \"{}\"", action, key);
    log_.Error(fmt::format("cannot {} in {}: {}; the change is kept for this session only "
                           "(further failures of this kind are not reported)",
                           subject, path_.string(), sqlite3_errmsg(db_)));
}

bool Prefs::LoadValues()
{
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &select, nullptr) != SQLITE_OK)
        return false;
    int malformed = 0;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The text is fetched before its length, and the explicit length keeps embedded zero
        // bytes.
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const int type = sqlite3_column_int(select, 1);
        const int column = sqlite3_column_type(select, 2);
        if (type == kInt && column == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(select, 2);
            // A value such as 3000000000 does not fit an int; it drops through to the malformed
            // count instead of being truncated.
            if (v >= INT32_MIN && v <= INT32_MAX) {
                values_[std::move(key)] = static_cast<int>(v);
                continue;
            }
        } else if (type == kFloat && (column == SQLITE_FLOAT || column == SQLITE_INTEGER)) {
            values_[std::move(key)] = static_cast<float>(sqlite3_column_double(select, 2));
            continue;
        } else if (type == kFloat && column == SQLITE_NULL) {
            values_[std::move(key)] = std::numeric_limits<float>::quiet_NaN();
            continue;
        } else if (type == kString && column == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            values_[std::move(key)] =
                std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
            continue;
        }
        ++malformed;
    }
    sqlite3_finalize(select);
    // Stopping on anything but SQLITE_DONE means rows may be absent; AttachFile then discards what
    // was loaded.
    if (rc != SQLITE_DONE) return false;
    if (malformed > 0)
        log_.Warning(fmt::format("prefs file {}: ignored {} malformed entr{}", path_.string(), malformed,
                                 malformed == 1 ? "y" : "ies"));
    return true;
}

void Prefs::Detach()
{
    // Statements go before the connection, since sqlite3_close refuses while any are unfinalized.
    // Null pointers are accepted, so this can run on a session-only store or twice in a row.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    upsert_ = delete_ = deleteAll_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
    path_.clear();
}
