/*
 * Checks how a data directory is chosen from a command line value and three environment variables,
 * and how it is then created and tested for use. The fixture saves those variables when it is
 * built and restores them when it is destroyed, so a test may rewrite the process environment
 * freely. Resolving is driven by a table of inputs, while preparing works on real directories
 * under a TempDir and answers with an error text, or nullopt on success.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/services/DataDir.h"
#include "tests/services/TempDir.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

constexpr const char* kVariables[] = {"STRATA_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Saves the variables the resolver reads and puts them back afterwards.
class ServicesDataDir : public ::testing::Test {
protected:
    ServicesDataDir()
    {
        for (const char* name : kVariables) {
            // getenv gives a null pointer for an unset variable. Storing nullopt for it keeps
            // "unset" apart from "set to the empty string", and the text is copied because a later
            // setenv may invalidate the pointer.
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~ServicesDataDir() override
    {
        for (const auto& [name, value] : saved_) Set(name.c_str(), value);
    }
    static void Set(const char* name, const std::optional<std::string>& value)
    {
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

struct ResolveCase {
    const char* name;
    std::optional<std::string> commandLine;
    std::optional<std::string> strataDataDir;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    fs::path expected;  // relative to the current directory when not absolute
};

}  // namespace

TEST_F(ServicesDataDir, ResolvesInOrderOfPrecedence)
{
    using std::nullopt;
    // The command line and STRATA_DATA_DIR are expected back unchanged, while XDG_DATA_HOME gains
    // "strata" and HOME gains ".local/share/strata". An empty value counts as unset, so "" with
    // "/env" gives "/env".
    const ResolveCase cases[] = {
        {"command line wins", "/cli", "/env", "/xdg", "/home/u", "/cli"},
        {"relative command line kept", "saves", "/env", "/xdg", "/home/u", "saves"},
        {"empty command line ignored", "", "/env", "/xdg", "/home/u", "/env"},
        {"STRATA_DATA_DIR next", nullopt, "/env", "/xdg", "/home/u", "/env"},
        {"empty STRATA_DATA_DIR ignored", nullopt, "", "/xdg", "/home/u", "/xdg/strata"},
        {"XDG_DATA_HOME next", nullopt, nullopt, "/xdg", "/home/u", "/xdg/strata"},
        {"relative XDG_DATA_HOME ignored", nullopt, nullopt, "xdg", "/home/u", "/home/u/.local/share/strata"},
        {"empty XDG_DATA_HOME ignored", nullopt, nullopt, "", "/home/u", "/home/u/.local/share/strata"},
        {"HOME next", nullopt, nullopt, nullopt, "/home/u", "/home/u/.local/share/strata"},
        {"no HOME", nullopt, nullopt, nullopt, nullopt, fs::current_path() / ".strata"},
        {"empty HOME", nullopt, nullopt, nullopt, "", fs::current_path() / ".strata"},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All three are set or unset for every row, so neither the previous row nor the caller's
        // environment can leak into the result.
        Set("STRATA_DATA_DIR", c.strataDataDir);
        Set("XDG_DATA_HOME", c.xdgDataHome);
        Set("HOME", c.home);
        EXPECT_EQ(ResolveDataDir(c.commandLine), c.expected);
    }
}

TEST_F(ServicesDataDir, PrepareCreatesNestedDirectoryAndLeavesNoProbe)
{
    TempDir root;
    const fs::path dir = root / "a" / "b" / "strata";
    EXPECT_EQ(PrepareDataDir(dir), std::nullopt);
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_EQ(PrepareDataDir(dir), std::nullopt);  // an existing directory is fine
}

TEST_F(ServicesDataDir, PrepareReportsDirectoriesThatCannotBeUsed)
{
    TempDir root;
    WriteFile(root / "file", "x");
    const fs::path readOnly = root / "read-only";
    fs::create_directories(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    // The directory has no write bit, yet access still succeeds for root. The answer decides
    // whether the read-only case below can be expected to fail.
    const bool privileged = ::access(readOnly.c_str(), W_OK) == 0;

    // A path component that is a regular file makes creation fail for root too.
    const fs::path underFile = root / "file" / "strata";
    auto error = PrepareDataDir(underFile);
    ASSERT_TRUE(error.has_value());
    EXPECT_THAT(*error, ::testing::StartsWith("cannot create data directory " + underFile.string() + ": "));

    error = PrepareDataDir(root / "file");
    ASSERT_TRUE(error.has_value());
    EXPECT_THAT(*error, ::testing::StartsWith("cannot create data directory "));

    // The kernel's process directory takes no new files, whoever asks.
    error = PrepareDataDir("/proc/self");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "data directory /proc/self is not writable");

    if (!privileged) {  // permissions do not bind a privileged user
        error = PrepareDataDir(readOnly);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error, "data directory " + readOnly.string() + " is not writable");
    }
    // The failed attempts neither replaced nor truncated the file that stood in the way.
    EXPECT_EQ(ReadFile(root / "file"), "x");
}
