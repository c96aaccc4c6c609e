/*
 * Checks the SQLite-backed preference store against real files: typed values, deletion, reopening,
 * and recovery when the file cannot be used. Most tests write through one Prefs, destroy it, and
 * open the same path again, so that the values read must have come from disk. A second, raw SQLite
 * connection inspects the file or holds locks on it as another process would. Damaged files are
 * expected to be moved aside and replaced, whereas locked, newer or unreachable ones are left
 * alone and the store works in memory for the session. Problems are observed through the capture
 * sink on the shared log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <memory>
#include <random>

#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/services/Timestamp.h"
#include "tests/services/TempDir.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// Gives each test its own directory, store path and log. The log captures entries from the start,
// so messages issued while a store opens are seen too.
class ServicesPrefs : public ::testing::Test {
protected:
    ServicesPrefs() { log.AddSink(capture); }

    // Uses the same path and log on every call, so a second call after the first store is
    // destroyed is a reopening.
    std::unique_ptr<Prefs> Open(std::chrono::milliseconds busyTimeout = Prefs::kDefaultBusyTimeout)
    {
        return Prefs::Open(file, log, busyTimeout);
    }

    std::vector<std::string> Errors() const
    {
        std::vector<std::string> lines;
        for (const LogEntry& e : capture->entries())
            if (e.level == LogLevel::Error) lines.push_back(e.text);
        return lines;
    }

    // Files in the directory other than the store and its journal.
    std::vector<std::string> AsideFiles() const
    {
        // Only names containing ".corrupt-" are collected, so a copy a test makes itself, such as
        // saved-wal, is not counted. The order is that of the directory iterator, which is
        // unspecified.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".corrupt-") != std::string::npos) names.push_back(name);
        }
        return names;
    }

    // Declared before file because file's initializer uses it; members are destroyed in reverse,
    // so the directory outlives the rest.
    TempDir dir;
    fs::path file = dir / "prefs.sqlite3";
    Log log;
    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
};

// A second connection to the store's file, as another process would hold it.
class OtherConnection {
public:
    explicit OtherConnection(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    // Closing also rolls back a transaction still open and releases its locks, so leaving the
    // scope of such an object ends its hold on the file.
    ~OtherConnection() { sqlite3_close(db_); }
    int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    // Returns the first column of the first row, with numbers turned into text by SQLite. An
    // error, an empty result and NULL all give "", so a comparison with non-empty text also proves
    // that the query worked.
    std::string QueryText(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            if (const auto* text = sqlite3_column_text(statement, 0)) result = reinterpret_cast<const char*>(text);
        // The text pointer dies with the statement, so the result has been copied by now. A
        // statement left unfinalized would make sqlite3_close refuse with SQLITE_BUSY and leave
        // the connection open.
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace

TEST_F(ServicesPrefs, ValuesOfEveryTypeSurviveReopening)
{
    {
        auto prefs = Open();
        ASSERT_TRUE(prefs->isPersistent());
        EXPECT_EQ(prefs->path(), file);
        prefs->SetInt("gold", 1234);
        prefs->SetInt("min", INT_MIN);
        prefs->SetInt("max", INT_MAX);
        prefs->SetFloat("volume", 0.1f);
        prefs->SetFloat("negative", -3.75e-8f);
        prefs->SetFloat("huge", 3.4e38f);
        prefs->SetFloat("infinite", INFINITY);
        prefs->SetFloat("nan", NAN);
        prefs->SetString("name", "Grüße, 世界");
        prefs->SetString("empty", "");
        // The explicit length keeps the zero byte in the middle; a value handled as a C string
        // would come back as "a".
        prefs->SetString("binary", std::string("a\0b", 3));
        prefs->SetInt("overwritten", 1);
        prefs->SetInt("overwritten", 2);
    }
    auto prefs = Open();
    EXPECT_EQ(prefs->GetInt("gold"), 1234);
    EXPECT_EQ(prefs->GetInt("min"), INT_MIN);
    EXPECT_EQ(prefs->GetInt("max"), INT_MAX);
    EXPECT_EQ(prefs->GetFloat("volume"), 0.1f);
    EXPECT_EQ(prefs->GetFloat("negative"), -3.75e-8f);
    EXPECT_EQ(prefs->GetFloat("huge"), 3.4e38f);
    EXPECT_EQ(prefs->GetFloat("infinite"), INFINITY);
    // NaN compares unequal even to itself, hence isnan. SQLite turns a NaN bound as a double into
    // NULL, so it needs separate care in the store, and the default of 1.0f shows that the key was
    // not simply treated as missing.
    EXPECT_TRUE(std::isnan(prefs->GetFloat("nan", 1.0f)));
    EXPECT_EQ(prefs->GetString("name"), "Grüße, 世界");
    EXPECT_TRUE(prefs->HasKey("empty"));
    // The default differs from the stored value, so an empty string cannot be mistaken for a
    // missing key.
    EXPECT_EQ(prefs->GetString("empty", "default"), "");
    EXPECT_EQ(prefs->GetString("binary"), std::string("a\0b", 3));
    EXPECT_EQ(prefs->GetInt("overwritten"), 2);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ServicesPrefs, MissingKeyOrOtherTypeGivesTheDefault)
{
    {
        auto prefs = Open();
        prefs->SetInt("int", 7);
        prefs->SetFloat("float", 2.5f);
        prefs->SetString("string", "12");
        prefs->SetString("retyped", "text");
        prefs->SetInt("retyped", 3);  // a write with another type replaces the type
    }
    auto prefs = Open();
    EXPECT_EQ(prefs->GetInt("missing", -1), -1);
    // Getters do not convert: an int read as a float gives the default, and the string "12" read
    // as an int does too.
    EXPECT_EQ(prefs->GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(prefs->GetString("int", "d"), "d");
    EXPECT_EQ(prefs->GetInt("float", -1), -1);
    EXPECT_EQ(prefs->GetString("float", "d"), "d");
    EXPECT_EQ(prefs->GetInt("string", -1), -1);
    EXPECT_EQ(prefs->GetFloat("string", -1.0f), -1.0f);
    EXPECT_EQ(prefs->GetInt("retyped", -1), 3);
    EXPECT_EQ(prefs->GetString("retyped", "d"), "d");
    // Reading a key as the wrong type must not have altered or removed it.
    EXPECT_EQ(prefs->GetInt("int"), 7);
    EXPECT_EQ(prefs->GetFloat("float"), 2.5f);
    EXPECT_EQ(prefs->GetString("string"), "12");
}

TEST_F(ServicesPrefs, DeletionsArePersisted)
{
    {
        auto prefs = Open();
        prefs->SetInt("a", 1);
        prefs->SetFloat("b", 2.0f);
        prefs->SetString("c", "3");
        EXPECT_TRUE(prefs->HasKey("a"));
        EXPECT_FALSE(prefs->HasKey("z"));
        prefs->DeleteKey("a");
        prefs->DeleteKey("z");  // deleting a missing key is harmless
        EXPECT_FALSE(prefs->HasKey("a"));
        // The store that made the deletion must see it at once, not only after reopening.
        EXPECT_EQ(prefs->GetInt("a", -1), -1);
    }
    {
        auto prefs = Open();
        EXPECT_FALSE(prefs->HasKey("a"));
        EXPECT_TRUE(prefs->HasKey("b"));
        EXPECT_TRUE(prefs->HasKey("c"));
        prefs->DeleteAll();
        EXPECT_FALSE(prefs->HasKey("b"));
        // A write after DeleteAll has to survive, so clearing must not take effect later than the
        // writes that follow it.
        prefs->SetInt("after", 5);
    }
    auto prefs = Open();
    EXPECT_FALSE(prefs->HasKey("b"));
    EXPECT_FALSE(prefs->HasKey("c"));
    EXPECT_EQ(prefs->GetInt("after"), 5);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ServicesPrefs, KeysAndValuesThatLookLikeSqlAreStoredVerbatim)
{
    // Each text is used once as a key and once as a value. Quotes, statement ends and parameter
    // markers would break or change a statement built by joining strings, whereas bound parameters
    // carry them as plain data.
    const std::vector<std::string> texts = {
        "it's",
        "say \"hi\"",
        "a;b",
        "x'); DROP TABLE prefs; --",
        "' OR '1'='1",
        "%s %d ?1 :name @p $v",
        "back\\slash",
        "line\nbreak",
    };
    {
        auto prefs = Open();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            prefs->SetInt(texts[i], static_cast<int>(i));
            prefs->SetString("value " + std::to_string(i), texts[i]);
        }
    }
    auto prefs = Open();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(prefs->GetInt(texts[i], -1), static_cast<int>(i)) << texts[i];
        EXPECT_EQ(prefs->GetString("value " + std::to_string(i)), texts[i]);
    }
    prefs.reset();
    OtherConnection raw(file);
    // Eight texts give eight int rows and eight string rows, 16 in all. A key cut short or merged
    // with another would change the count.
    EXPECT_EQ(raw.QueryText("SELECT count(*) FROM prefs"), std::to_string(2 * texts.size()));
    // Type 0 marks an int row. The text at index 3 was the key stored with the value 3, so the raw
    // row must give that text back exactly.
    EXPECT_EQ(raw.QueryText("SELECT key FROM prefs WHERE type = 0 AND value = 3"), texts[3]);
}

TEST_F(ServicesPrefs, FileIsInWalModeWithSchemaVersion)
{
    auto prefs = Open();
    prefs->SetInt("a", 1);
    OtherConnection raw(file);
    // WAL mode is recorded in the database file itself, so a new connection reports the mode the
    // store chose.
    EXPECT_EQ(raw.QueryText("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.QueryText("PRAGMA user_version"), std::to_string(Prefs::kSchemaVersion));
    // Written through at once: another connection sees the committed value while the store is open.
    EXPECT_EQ(raw.QueryText("SELECT value FROM prefs WHERE key = 'a'"), "1");
}

TEST_F(ServicesPrefs, InMemoryStoreKeepsValuesForTheSessionOnly)
{
    auto prefs = Prefs::OpenInMemory(log);
    EXPECT_FALSE(prefs->isPersistent());
    EXPECT_TRUE(prefs->path().empty());
    prefs->SetInt("a", 1);
    prefs->SetFloat("b", 1.5f);
    prefs->SetString("c", "x");
    EXPECT_EQ(prefs->GetInt("a"), 1);
    EXPECT_EQ(prefs->GetFloat("b"), 1.5f);
    EXPECT_EQ(prefs->GetString("c"), "x");
    prefs->DeleteAll();
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_TRUE(capture->entries().empty());
    // The session store must not create a file even though the fixture has a path ready for one.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

struct NotADatabaseCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const NotADatabaseCase& c, std::ostream* out)
{
    *out << c.name;
}

// Combines the existing fixture with WithParamInterface, since TestWithParam would bring in a
// second ::testing::Test base.
class ServicesPrefsNotADatabase : public ServicesPrefs, public ::testing::WithParamInterface<NotADatabaseCase> {};

TEST_P(ServicesPrefsNotADatabase, IsMovedAsideAndAFreshStoreOpens)
{
    const std::string bytes = GetParam().bytes;
    WriteFile(file, bytes);

    auto prefs = Open();
    ASSERT_TRUE(prefs->isPersistent());
    const std::vector<std::string> errors = Errors();
    // A single error must tell the whole event: the checks below look for both the original path
    // and the name of the copy in it.
    ASSERT_EQ(errors.size(), 1u);
    const std::vector<std::string> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_THAT(aside[0], ::testing::StartsWith("prefs.sqlite3.corrupt-"));
    EXPECT_THAT(errors[0], HasSubstr(file.string()));
    EXPECT_THAT(errors[0], HasSubstr((dir / aside[0]).string()));
    EXPECT_EQ(ReadFile(dir / aside[0]), bytes);  // the old content is kept, byte for byte

    prefs->SetInt("fresh", 1);
    // Closing and clearing the log first makes the next open a plain one: the replacement must be
    // a lasting store that opens without any message.
    prefs.reset();
    capture->Clear();
    prefs = Open();
    EXPECT_EQ(prefs->GetInt("fresh"), 1);
    EXPECT_TRUE(capture->entries().empty());
}

// A SQLite file starts with a 100-byte header whose first 16 bytes are a fixed string with its
// closing zero. TruncatedHeader has 16 + 84 = 100 bytes with that string right and the rest wrong,
// so a check of the opening bytes alone would accept it.
INSTANTIATE_TEST_SUITE_P(, ServicesPrefsNotADatabase,
                         ::testing::Values(
                             NotADatabaseCase{"RandomBytes",
                                              [] {
                                                  // The standard fixes the output of mt19937 for a
                                                  // given seed, so the bytes are the same in every
                                                  // run.
                                                  std::mt19937 random(42);
                                                  std::string bytes(8192, '\0');
                                                  for (char& c : bytes) c = static_cast<char>(random());
                                                  return bytes;
                                              }()},
                             NotADatabaseCase{"Text", std::string(200, 'x') + "\nnot a database\n"},
                             NotADatabaseCase{"ShortText", "x"},
                             NotADatabaseCase{"TruncatedHeader", std::string("SQLite format 3\0", 16) +
                                                                     std::string(84, '\xff')}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesPrefs, MovingAsideNeverOverwritesAnEarlierCopy)
{
    // Earlier copies for every second the test could take; the new one must get a counter instead.
    const auto now = std::chrono::system_clock::now();
    std::vector<fs::path> earlier;
    // Makes 31 files, for now and each of the next 30 seconds, so that whichever second the open
    // falls in, its name is already taken.
    for (int s = 0; s <= 30; ++s) {
        earlier.push_back(file.string() + ".corrupt-" + FileNameTimestamp(now + std::chrono::seconds(s)));
        WriteFile(earlier.back(), "earlier " + std::to_string(s));
    }
    WriteFile(file, "garbage that is not a database");

    auto prefs = Open();
    EXPECT_TRUE(prefs->isPersistent());
    for (std::size_t s = 0; s < earlier.size(); ++s) EXPECT_EQ(ReadFile(earlier[s]), "earlier " + std::to_string(s));
    const auto aside = AsideFiles();
    // The 31 earlier copies plus the new one make 32, so the garbage was added beside them and
    // replaced none.
    ASSERT_EQ(aside.size(), earlier.size() + 1);
    // A taken name is expected to gain the counter "-1" at its end. The size check comes first
    // because size() - 2 would wrap around for a shorter name.
    const auto added = std::find_if(aside.begin(), aside.end(), [](const std::string& name) {
        return name.size() > 2 && name.compare(name.size() - 2, 2, "-1") == 0;
    });
    ASSERT_NE(added, aside.end());
    EXPECT_EQ(ReadFile(dir / *added), "garbage that is not a database");
}

TEST_F(ServicesPrefs, StaleJournalMovesAsideWithTheFile)
{
    // A write-ahead log of another store, left next to a damaged file, must not be replayed into the
    // fresh store.
    const fs::path savedWal = dir / "saved-wal";
    {
        auto prefs = Open();
        prefs->SetInt("old", 1);
        // Copied while the store is open, because SQLite normally folds the log into the database
        // and deletes it when the last connection closes.
        fs::copy_file(file.string() + "-wal", savedWal);
    }
    // The store is closed by now, so the damage and the log put back below are what the next open
    // finds.
    WriteFile(file, std::string(4096, 'z'));
    fs::copy_file(savedWal, file.string() + "-wal", fs::copy_options::overwrite_existing);

    auto prefs = Open();
    ASSERT_TRUE(prefs->isPersistent());
    EXPECT_FALSE(prefs->HasKey("old"));
    const auto aside = AsideFiles();
    // The log has to travel with its database: left in place it could be taken for the new store's
    // own, and the moved copy would lack its latest changes.
    EXPECT_THAT(aside, ::testing::Contains(::testing::EndsWith("-wal")));
}

TEST_F(ServicesPrefs, NewerSchemaIsLeftUntouched)
{
    {
        auto prefs = Open();
        prefs->SetInt("a", 1);
    }
    {
        OtherConnection raw(file);
        // Puts a higher schema number in the file header, as a later schema would, while the table
        // and its row stay intact.
        raw.Exec("PRAGMA user_version = 99");
    }
    auto prefs = Open();
    EXPECT_FALSE(prefs->isPersistent());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], HasSubstr("newer"));
    // The store is working in memory, so this write must not reach the file; the raw query below
    // still finds 1.
    prefs->SetInt("a", 2);
    prefs.reset();
    OtherConnection raw(file);
    EXPECT_EQ(raw.QueryText("SELECT value FROM prefs WHERE key = 'a'"), "1");
    // A newer file is not a damaged one, so it is neither moved nor replaced.
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(ServicesPrefs, LockedFileFallsBackToSessionStoreWithoutMovingIt)
{
    {
        auto prefs = Open();
        prefs->SetInt("saved", 1);
    }
    {
        OtherConnection holder(file);
        // In WAL mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking mode
        // shuts them out entirely, and the insert leaves a row that later shows whether the
        // holder's work survived.
        ASSERT_EQ(holder.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                              "INSERT INTO prefs(key, type, value) VALUES('holder', 0, 9);"),
                  SQLITE_OK);

        auto prefs = Open();
        EXPECT_FALSE(prefs->isPersistent());
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_THAT(Errors()[0], HasSubstr("locked"));
        EXPECT_THAT(Errors()[0], HasSubstr(file.string()));
        prefs->SetInt("session", 2);
        EXPECT_EQ(prefs->GetInt("session"), 2);
        // Moving a locked file would pull it from under the process using it, so the store must
        // leave it in place.
        EXPECT_TRUE(AsideFiles().empty());
        holder.Exec("COMMIT");
    }
    capture->Clear();
    auto prefs = Open();
    EXPECT_TRUE(prefs->isPersistent());
    EXPECT_EQ(prefs->GetInt("saved"), 1);
    EXPECT_EQ(prefs->GetInt("holder"), 9);
    // Values kept in the session store are dropped with it and not merged into the file once the
    // lock is gone.
    EXPECT_FALSE(prefs->HasKey("session"));
    EXPECT_TRUE(capture->entries().empty());
}

TEST_F(ServicesPrefs, UnusableDirectoryFallsBackToSessionStore)
{
    struct Case {
        const char* name;
        fs::path file;
        bool needsUnprivileged;
    };
    WriteFile(dir / "plain-file", "x");
    fs::create_directories(dir / "read-only");
    fs::permissions(dir / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
    // True for root, whom the missing write bit does not stop; the read-only case is then skipped.
    const bool privileged = ::access((dir / "read-only").c_str(), W_OK) == 0;
    const Case cases[] = {
        {"parent is a file", dir / "plain-file" / "sub" / "prefs.sqlite3", false},
        {"read-only directory", dir / "read-only" / "prefs.sqlite3", true},
        {"store path is a directory", dir.path(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsUnprivileged && privileged) continue;  // permissions do not bind a privileged user
        // Without this, errors from earlier rows would add up and the count of one below would
        // fail at the second row that runs.
        capture->Clear();
        auto prefs = Prefs::Open(c.file, log);
        EXPECT_FALSE(prefs->isPersistent());
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_THAT(Errors()[0], HasSubstr("session only"));
        // Falling back must leave a working store, so callers need no special path when the
        // directory is unusable.
        prefs->SetString("k", "v");
        EXPECT_EQ(prefs->GetString("k"), "v");
    }
    EXPECT_EQ(ReadFile(dir / "plain-file"), "x");
}

TEST_F(ServicesPrefs, FailedWritesAreReportedOnceAndKeptForTheSession)
{
    // Every change made against the held lock may wait for the whole busy timeout, so 100 ms
    // bounds the wait of the three below to about 0.3 s.
    auto prefs = Open(std::chrono::milliseconds(100));
    prefs->SetInt("before", 1);
    {
        OtherConnection writer(file);
        // Takes the write lock at once without changing anything. In WAL mode this blocks other
        // writers but not readers.
        ASSERT_EQ(writer.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        prefs->SetInt("during", 2);
        prefs->SetString("during too", "x");
        prefs->DeleteKey("before");
        // Three changes fail in a row, two sets and one deletion, yet only the first is reported,
        // and its message names the key.
        EXPECT_EQ(Errors().size(), 1u);
        EXPECT_THAT(Errors().front(), HasSubstr("during"));
        // Reads follow the writes even though the file did not take them.
        EXPECT_EQ(prefs->GetInt("during"), 2);
        EXPECT_EQ(prefs->GetString("during too"), "x");
        EXPECT_FALSE(prefs->HasKey("before"));
        // Releases the write lock and leaves the file as it was.
        writer.Exec("ROLLBACK");
    }
    // With the lock gone this write reaches the file again, and the error count stays at one.
    prefs->SetInt("after", 3);
    EXPECT_EQ(Errors().size(), 1u);
    prefs.reset();

    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("after"), 3);
    // The deletion of "before" took effect only in the session, so the file still has the key with
    // its old value.
    EXPECT_EQ(reopened->GetInt("before"), 1);
    // Failed changes are not replayed by a later successful write or at closing, so "during" never
    // reaches the file.
    EXPECT_FALSE(reopened->HasKey("during"));
}
