/*
 * Checks the log's fan-out to its sinks and the behaviour of the capture, console and file sinks.
 * A Log passes each entry to the sinks added to it, and a sink may have its own minimum level. The
 * capture sink keeps entries in memory for comparison, the console sink divides them between
 * stdout and stderr, and the file sink appends stamped lines. Some tests call a sink's Write
 * directly, so that no Log stands between the entry and the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "engine/services/Log.h"
#include "tests/services/TempDir.h"

using ::testing::HasSubstr;

TEST(ServicesLog, ParsesLevelNames)
{
    // Letter case is ignored but the whole name must match: "ERROR" is accepted, while "warn",
    // "errors" and "info " with its trailing space are not.
    const std::pair<const char*, std::optional<LogLevel>> cases[] = {
        {"debug", LogLevel::Debug}, {"info", LogLevel::Info},     {"warning", LogLevel::Warning},
        {"error", LogLevel::Error}, {"ERROR", LogLevel::Error},   {"Warning", LogLevel::Warning},
        {"", std::nullopt},         {"warn", std::nullopt},       {"errors", std::nullopt},
        {"verbose", std::nullopt},  {"info ", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseLogLevel(text), expected) << '"' << text << '"';
}

TEST(ServicesLog, EverySinkGetsEveryLineUntilRemoved)
{
    Log log;
    auto first = std::make_shared<CaptureLogSink>();
    auto second = std::make_shared<CaptureLogSink>();
    log.AddSink(first);
    log.AddSink(second);
    log.Debug("d");
    log.Info("i");
    log.Warning("w");
    log.Error("e");
    log.RemoveSink(first);
    log.Write(LogLevel::Info, "after");

    ASSERT_EQ(first->entries().size(), 4u);
    EXPECT_EQ(first->entries()[2].level, LogLevel::Warning);
    EXPECT_EQ(first->entries()[2].text, "w");
    EXPECT_FALSE(first->Contains("after"));
    // The second sink has the four entries from before the removal plus "after", which is also its
    // second entry at info level.
    EXPECT_EQ(second->entries().size(), 5u);
    EXPECT_EQ(second->Count(LogLevel::Info), 2u);
    EXPECT_EQ(second->Count(LogLevel::Debug), 1u);
}

TEST(ServicesLog, CaptureMatchesWholeLinesOrSubstrings)
{
    CaptureLogSink capture;
    capture.Write({LogLevel::Error, "cannot open prefs file /tmp/x"});
    EXPECT_TRUE(capture.Contains("cannot open prefs file /tmp/x"));
    EXPECT_FALSE(capture.Contains("cannot open"));
    EXPECT_TRUE(capture.ContainsSubstring("prefs file"));
    EXPECT_FALSE(capture.ContainsSubstring("log file"));
    capture.Clear();
    EXPECT_TRUE(capture.entries().empty());
    EXPECT_FALSE(capture.ContainsSubstring("prefs"));
}

TEST(ServicesLog, SinkMayRemoveItselfWhileWriting)
{
    // Removes itself from the log in the middle of a delivery, so the log must cope with its sink
    // list changing while it is handing out an entry.
    struct OneShot : LogSink {
        Log* log = nullptr;
        std::shared_ptr<LogSink> self;
        int writes = 0;
        void Write(const LogEntry&) override
        {
            ++writes;
            log->RemoveSink(self);
        }
    };
    Log log;
    auto oneShot = std::make_shared<OneShot>();
    oneShot->log = &log;
    oneShot->self = oneShot;
    auto capture = std::make_shared<CaptureLogSink>();
    log.AddSink(oneShot);
    log.AddSink(capture);
    log.Info("one");
    log.Info("two");
    // The sink holds a shared pointer to itself, and without this reset the cycle would keep it
    // alive for good.
    oneShot->self.reset();
    EXPECT_EQ(oneShot->writes, 1);
    // The capture comes after the sink that removed itself, so two entries show that the removal
    // did not make the log skip its neighbour.
    EXPECT_EQ(capture->entries().size(), 2u);
}

TEST(ServicesLog, ConsoleSplitsStreamsAndFiltersByLevel)
{
    ConsoleLogSink console(LogLevel::Info);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    console.Write({LogLevel::Debug, "hidden"});
    console.Write({LogLevel::Info, "progress"});
    console.Write({LogLevel::Warning, "careful"});
    console.Write({LogLevel::Error, "broken"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    // Info goes to stdout, warnings and errors to stderr, and the debug entry is below the sink's
    // level and appears in neither.
    EXPECT_EQ(out, "info: progress\n");
    EXPECT_EQ(err, "warning: careful\nerror: broken\n");

    ConsoleLogSink quiet;  // warnings and errors only by default
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    quiet.Write({LogLevel::Info, "progress"});
    quiet.Write({LogLevel::Warning, "careful"});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning: careful\n");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST(ServicesLog, FileSinkAppendsStampedLines)
{
    TempDir dir;
    const auto path = dir / "strata.log";
    {
        // The inner scope closes this sink before the next one opens the same path. The lines it
        // wrote must still be there at the end, which proves appending rather than truncation.
        FileLogSink sink(path);
        ASSERT_TRUE(sink.isOpen());
        sink.Write({LogLevel::Info, "first"});
        sink.Write({LogLevel::Debug, "second"});
    }
    {
        FileLogSink sink(path, LogLevel::Warning);
        sink.Write({LogLevel::Info, "filtered"});
        sink.Write({LogLevel::Error, "third"});
        // Flushed per line: the text is on disk while the sink is still open.
        EXPECT_THAT(ReadFile(path), HasSubstr("error: third\n"));
    }
    std::istringstream lines(ReadFile(path));
    // The stamp is UTC with milliseconds, marked by the Z. The two groups take the level and the
    // text, so a line ending in "info: first" is recorded as info/first.
    const std::regex stamped(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (\w+): (.*))");
    std::vector<std::string> seen;
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, stamped)) << line;
        seen.push_back(match[1].str() + "/" + match[2].str());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"info/first", "debug/second", "error/third"}));
}

TEST(ServicesLog, FileSinkThatCannotOpenIsInertAndSaysSoOnce)
{
    TempDir dir;
    ::testing::internal::CaptureStderr();
    // Stderr is already being captured here, so a message issued during construction is counted
    // too.
    FileLogSink sink(dir.path());  // a directory cannot be opened as a log file
    sink.Write({LogLevel::Error, "lost"});
    sink.Write({LogLevel::Error, "lost again"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sink.isOpen());
    EXPECT_THAT(err, HasSubstr("cannot open log file " + dir.path().string()));
    // One newline for the construction and both writes together means that lost entries add no
    // further messages.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}
