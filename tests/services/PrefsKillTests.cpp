// A process killed in the middle of writing leaves a store that opens cleanly and holds only values
// that were really written, including every write that had completed.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "tests/services/TempDir.h"

namespace {

constexpr int kKeys = 50;
constexpr std::int64_t kAnnouncementsBeforeKill = 2000;

std::string KeyFor(std::int64_t i)
{
    return "k" + std::to_string(i % kKeys);
}

// The child announces each counter on the pipe before writing it, so that every value in the file
// is at most the last announcement, and every counter before the last announcement was written.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int announceFd)
{
    Log silent;
    auto prefs = Prefs::Open(file, silent);
    if (!prefs->isPersistent()) ::_exit(2);
    for (std::int64_t i = 0; i < 100'000'000; ++i) {
        if (::write(announceFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(3);
        prefs->SetInt(KeyFor(i), static_cast<int>(i));
        prefs->SetString("last", std::to_string(i));
    }
    ::_exit(0);
}

}  // namespace

TEST(ServicesPrefsKill, StoreSurvivesAWriterKilledMidWrite)
{
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        WriteUntilKilled(file, fds[1]);
    }
    ::close(fds[1]);

    std::int64_t lastAnnounced = -1;
    std::int64_t value = 0;
    while (lastAnnounced < kAnnouncementsBeforeKill && ::read(fds[0], &value, sizeof value) == sizeof value)
        lastAnnounced = value;
    ::kill(child, SIGKILL);
    while (::read(fds[0], &value, sizeof value) == sizeof value) lastAnnounced = value;
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with status " << status;
    ASSERT_GE(lastAnnounced, kAnnouncementsBeforeKill);

    Log log;
    auto capture = std::make_shared<CaptureLogSink>();
    log.AddSink(capture);
    auto prefs = Prefs::Open(file, log);
    ASSERT_TRUE(prefs->isPersistent());
    EXPECT_TRUE(capture->entries().empty()) << capture->entries().front().text;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();

    // Counter lastAnnounced - 1 was written completely; lastAnnounced itself may or may not be.
    const std::int64_t completed = lastAnnounced - 1;
    for (int n = 0; n < kKeys; ++n) {
        const std::string key = "k" + std::to_string(n);
        const std::int64_t newestCompleted = completed - ((completed - n) % kKeys + kKeys) % kKeys;
        ASSERT_TRUE(prefs->HasKey(key)) << key;
        const int stored = prefs->GetInt(key, -1);
        EXPECT_EQ(stored % kKeys, n) << key;
        EXPECT_GE(stored, newestCompleted) << key;
        EXPECT_LE(stored, lastAnnounced) << key;
    }
    const std::string last = prefs->GetString("last");
    EXPECT_TRUE(last == std::to_string(completed) || last == std::to_string(lastAnnounced)) << last;
}
