// The strata command run as a player or a script would run it: a child process with its own
// arguments, its exit status and what it printed.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// exitStatus keeps -1 when fork or waitpid fails and when a signal ended the child, so it can't be
// taken for an exit code, which lies between 0 and 255.
struct RunResult {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

// Gives an empty string for a file that can't be opened, so missing output shows up in the
// caller's checks and not as an exception.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// getline drops the newline, and a trailing one adds no extra entry: "a\n" gives one line, empty
// text none. The one-line check on stderr relies on this.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class StrataCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/strata-app-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Runs strata with `args`, its output captured in files of the test's directory.
  RunResult Run(const std::vector<std::string>& args) {
    const fs::path outPath = dir_ / "stdout.txt";
    const fs::path errPath = dir_ / "stderr.txt";
    // argv owns the strings and raw only points into them, so argv has to be complete before the
    // first pointer is taken. execv needs the closing null.
    std::vector<std::string> argv{STRATA_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      // _exit leaves at once, without flushing stdio buffers copied from the test process or
      // running its exit handlers. Status 127 here and after execv means that strata never ran.
      if (out < 0 || err < 0) _exit(127);
      dup2(out, STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
      // The child inherits the environment; dropping these keeps the result independent of the
      // desktop session the tests run in.
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      unsetenv("SDL_VIDEODRIVER");
      execv(raw[0], raw.data());
      _exit(127);
    }
    RunResult result;
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return result;
    // WEXITSTATUS has a meaning only after a normal exit. The output files are read after the
    // wait, when the child has finished writing.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadAll(outPath);
    result.err = ReadAll(errPath);
    return result;
  }

  fs::path dir_;
};

TEST_F(StrataCommand, AutoplayWinsLevelOneAndSumsItUpOnce) {
  // Not created here, so finding it filled at the end shows that the command made it.
  const fs::path data = dir_ / "data";
  const RunResult run = Run({"--headless", "--autoplay", "--fresh", "--until-won", "--seed", "1", "--seconds",
                             "900", "--data-dir", data.string()});
  ASSERT_EQ(run.exitStatus, 0) << run.err;

  int progress = 0;
  std::vector<std::string> summaries;
  for (const std::string& line : Lines(run.out)) {
    if (line.rfind("progress: ", 0) == 0) ++progress;
    if (line.rfind("summary: ", 0) == 0) summaries.push_back(line);
  }
  EXPECT_GT(progress, 10);
  ASSERT_EQ(summaries.size(), 1u) << run.out;
  // regex_match must cover the whole line, so extra fields fail too. Group 2 is the game time used
  // below; real_seconds is matched but not captured, as it depends on the machine.
  const std::regex shape(R"(summary: level=1 won=1 layers=3 gold=(\d+) game_seconds=([0-9.]+) real_seconds=[0-9.]+)");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(summaries.front(), match, shape)) << summaries.front();
  const double gameSeconds = std::stod(match[2].str());
  // A casual level: a few minutes of play, well inside the cap.
  EXPECT_GT(gameSeconds, 120.0);
  EXPECT_LT(gameSeconds, 600.0);
  // The save went where it was told.
  EXPECT_TRUE(fs::exists(data));
  EXPECT_FALSE(fs::is_empty(data));
}

TEST_F(StrataCommand, BadOptionsAndAnUnusableDataDirectoryExitWithTwoAndOneLine) {
  const fs::path file = dir_ / "a-file";
  // The temporary stream closes at the end of the statement, so the file exists before strata
  // runs. A path below a regular file can't be created as a directory.
  std::ofstream(file) << "not a directory";
  const fs::path readOnly = dir_ / "read-only";
  fs::create_directory(readOnly);
  // Without the write bit the directory can be entered and listed, but nothing can be created in
  // it.
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
  const bool asRoot = geteuid() == 0;  // root writes anywhere: the read-only case says nothing then

  struct Case {
    std::vector<std::string> args;
    std::string says;  // part of the one line
  };
  const std::vector<Case> cases = {
      {{"--no-such-option"}, "--no-such-option"},
      {{"--headless", "--seconds", "-3"}, "--seconds"},
      {{"--headless", "--levels", "zero"}, "--levels"},
      {{"--headless", "--log-level", "loud"}, "--log-level"},
      {{"--headless", "--data-dir", (file / "save").string()}, "data directory"},
  };
  std::vector<Case> all = cases;
  if (!asRoot) all.push_back({{"--headless", "--data-dir", (readOnly / "save").string()}, "data directory"});
  for (const Case& c : all) {
    const RunResult run = Run(c.args);
    const std::string shown = c.args.back();
    EXPECT_EQ(run.exitStatus, 2) << shown << ": " << run.err;
    const std::vector<std::string> lines = Lines(run.err);
    // Must be an ASSERT: front() on an empty vector is undefined.
    ASSERT_EQ(lines.size(), 1u) << shown << ": " << run.err;
    EXPECT_EQ(lines.front().rfind("strata: ", 0), 0u) << lines.front();
    EXPECT_NE(lines.front().find(c.says), std::string::npos) << lines.front();
    EXPECT_EQ(run.out, "") << shown;
  }
  fs::permissions(readOnly, fs::perms::owner_all);
}

}  // namespace
