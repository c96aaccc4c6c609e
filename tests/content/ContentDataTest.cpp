/*
 * Checks where content files are looked up and what a failed load reports. Tests that need their
 * own files create a scratch directory object, which redirects the lookup through an environment
 * variable while it lives, write files into it and then call the loaders. The variable belongs to
 * the whole process, so these tests must not overlap with others that read content.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "content/ContentData.h"
#include "content/EconomyConfig.h"
#include "content/LevelData.h"
#include "tests/support/TestEngine.h"

namespace {

// Points STRATA_CONTENT_DIR at a scratch directory for one test and puts the old value back.
class ScratchContentDir {
 public:
  ScratchContentDir() {
    // The value is copied into a string before setenv, because the pointer from getenv may not
    // survive that call. An unset variable leaves old_ empty, and the destructor then unsets it
    // again.
    if (const char* old = std::getenv("STRATA_CONTENT_DIR")) old_ = old;
    setenv("STRATA_CONTENT_DIR", dir_.path().c_str(), 1);
    std::filesystem::create_directories(dir_.path() / "levels");
  }
  ~ScratchContentDir() {
    if (old_) {
      setenv("STRATA_CONTENT_DIR", old_->c_str(), 1);
    } else {
      unsetenv("STRATA_CONTENT_DIR");
    }
  }
  void Write(const std::string& relative, const std::string& text) const {
    std::ofstream(dir_.path() / relative) << text;
  }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
  std::optional<std::string> old_;
};

TEST(ContentData, TheSourceTreesDataIsFoundWithoutConfiguration) {
  ScratchContentDir restoreAfterwards;
  unsetenv("STRATA_CONTENT_DIR");
  EXPECT_TRUE(std::filesystem::exists(ContentDataDir() / "economy.json"));
  EXPECT_TRUE(std::filesystem::exists(ContentDataDir() / "levels" / "level_01.json"));
}

TEST(ContentData, TheEnvironmentVariableChoosesAnotherDirectory) {
  ScratchContentDir scratch;
  EXPECT_EQ(ContentDataDir(), scratch.path());
  scratch.Write("economy.json", R"({"a": 1})");
  std::string error;
  auto json = LoadContentJson("economy.json", &error);
  ASSERT_TRUE(json) << error;
  EXPECT_EQ((*json)["a"], 1);
}

TEST(ContentData, MissingOrBrokenFilesGiveAnErrorNamingTheFile) {
  ScratchContentDir scratch;
  scratch.Write("levels/broken.json", "{\"name\": ");
  struct Case {
    const char* file;
    const char* says;
  };
  // Each case fails at a different stage: opening the file, parsing text that stops after a colon,
  // and reading a path that is a directory, which the constructor of the scratch object created.
  for (const Case& c : {Case{"levels/absent.json", "cannot open"}, Case{"levels/broken.json", "parse error"},
                        Case{"levels", "is a directory"}}) {
    SCOPED_TRACE(c.file);
    std::string error;
    EXPECT_FALSE(LoadContentJson(c.file, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_NE(error.find("STRATA_CONTENT_DIR"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(LoadLevelData("absent.json", &error));
  EXPECT_NE(error.find("absent.json"), std::string::npos) << error;
  EXPECT_FALSE(LoadEconomyConfig(&error));
  EXPECT_NE(error.find("economy.json"), std::string::npos) << error;
}

}  // namespace
