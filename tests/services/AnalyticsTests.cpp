/*
 * Tests the analytics service, which keeps progression events in memory and, if given a path, also
 * writes each one as a line of JSON. The fixture supplies a temporary directory, a file path in it
 * and a log whose messages are captured. The tests create a service, send events, and compare its
 * memory, the file and the log. They cover a normal run and a later one, no file, a path that
 * cannot be written, and a file that ends in the middle of a line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "engine/services/Analytics.h"
#include "engine/services/Json.h"
#include "engine/services/Log.h"
#include "tests/services/TempDir.h"

namespace {

class ServicesAnalytics : public ::testing::Test {
protected:
    ServicesAnalytics() { log.AddSink(capture); }

    // Uses ordered_json because the plain json type sorts its keys, which would hide the order in
    // which they were written.
    std::vector<nlohmann::ordered_json> FileLines() const
    {
        std::vector<nlohmann::ordered_json> lines;
        std::istringstream text(ReadFile(file));
        for (std::string line; std::getline(text, line);) {
            auto json = ParseJson(line);
            // EXPECT is needed here, as ASSERT only works in functions that return void. The check
            // below then skips the bad line instead of reading an empty optional.
            EXPECT_TRUE(json.has_value()) << line;
            if (json) lines.push_back(*json);
        }
        return lines;
    }

    // Members are built in order of declaration, so dir has to come before file, whose path is
    // made from it.
    TempDir dir;
    std::filesystem::path file = dir / "analytics.jsonl";
    Log log;
    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
};

}  // namespace

TEST_F(ServicesAnalytics, EventsAreJsonLinesInOrder)
{
    {
        // The inner scope destroys the first service before the second one opens the same file.
        Analytics analytics(file, log);
        EXPECT_TRUE(analytics.isWritingFile());
        analytics.ProgressionEvent(ProgressionStatus::Start, "Level_1");
        analytics.ProgressionEvent(ProgressionStatus::Complete, "Level_1");
        // Flushed per event: readable while the service is alive.
        EXPECT_EQ(FileLines().size(), 2u);
    }
    {
        Analytics analytics(file, log);  // a later run appends
        // The quote and the line break in the name must be escaped; written raw, the break would
        // split the event over two lines.
        analytics.ProgressionEvent(ProgressionStatus::Fail, "Level \"2\"\n");
        // Memory holds only the events of this run; those of the earlier run are in the file
        // alone.
        ASSERT_EQ(analytics.events().size(), 1u);
        EXPECT_EQ(analytics.events()[0].status, ProgressionStatus::Fail);
        EXPECT_EQ(analytics.events()[0].name, "Level \"2\"\n");
    }

    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 3u);
    // Matches UTC times with exactly three decimals, such as 2024-01-01T00:00:00.000Z.
    const std::regex isoUtc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    const std::pair<const char*, const char*> expected[] = {
        {"start", "Level_1"}, {"complete", "Level_1"}, {"fail", "Level \"2\"\n"}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        std::vector<std::string> keys;
        for (const auto& [key, value] : line.items()) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"status", "name", "time"}));
        EXPECT_EQ(line["status"], expected[i].first);
        EXPECT_EQ(line["name"], expected[i].second);
        EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), isoUtc)) << line["time"];
    }
    EXPECT_TRUE(capture->entries().empty());
}

TEST_F(ServicesAnalytics, WithoutFileEventsStayInMemory)
{
    Analytics analytics(std::nullopt, log);
    analytics.ProgressionEvent(ProgressionStatus::Start, "a");
    analytics.ProgressionEvent(ProgressionStatus::Fail, "b");
    ASSERT_EQ(analytics.events().size(), 2u);
    EXPECT_EQ(analytics.events()[1].name, "b");
    EXPECT_FALSE(analytics.isWritingFile());
    EXPECT_TRUE(capture->entries().empty());
    // Without a path the service must not create a file, not even an empty one.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(ServicesAnalytics, UnwritableFileGivesOneErrorAndMemoryOnly)
{
    Analytics analytics(dir.path(), log);  // a directory, not a file
    analytics.ProgressionEvent(ProgressionStatus::Start, "a");
    analytics.ProgressionEvent(ProgressionStatus::Complete, "a");
    EXPECT_EQ(analytics.events().size(), 2u);
    // Two events but one error: the failure is reported once, not again for each event, and the
    // message names the path.
    EXPECT_EQ(capture->Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture->ContainsSubstring(dir.path().string()));
}

TEST_F(ServicesAnalytics, LineCutShortByACrashIsNotJoinedToTheNext)
{
    // One full line, then a fragment with no line break after it, as if writing had stopped
    // halfway.
    WriteFile(file, "{\"status\":\"start\",\"name\":\"Level_1\",\"time\":\"2024-01-01T00:00:00.000Z\"}\n{\"stat");
    Analytics analytics(file, log);
    analytics.ProgressionEvent(ProgressionStatus::Start, "Level_2");
    // Read as plain text because FileLines would report the fragment as a failure.
    std::istringstream text(ReadFile(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // The fragment stays as it was and the new event starts on a line of its own, so only the cut
    // line is lost to a reader.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "{\"stat");
    const auto last = ParseJson(lines[2]);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ((*last)["name"], "Level_2");
}
