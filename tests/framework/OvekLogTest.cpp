/*
 * Checks the log helper that wraps a text in colour tags, with the calling class in front on
 * request. Formatting is tested on the returned strings, and whole log calls through the engine's
 * captured log. The switches for logging and for the caller's name are static and so shared by all
 * tests, which is why the fixture holds an object that puts them back.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/framework/OvekLog.h"
#include "tests/support/EngineTest.h"

namespace {
// Restores the log switches after each test.
class LogSwitches {
 public:
  // As a member of the fixture this also runs when a failed assertion leaves a test early.
  ~LogSwitches() {
    Ovek_Framework::OvekLog::showLogs = true;
    Ovek_Framework::OvekLog::showCaller = false;
  }
};

class Reporter {
 public:
  static void Report() { Ovek_Framework::OvekLog::Log(std::string("ready")); }
};
}  // namespace

class OvekLog : public EngineTest {
 protected:
  LogSwitches switches;
  using L = Ovek_Framework::OvekLog;
};

TEST_F(OvekLog, GetColourTruncatesEachChannelToTwoHexDigits) {
  struct Case {
    Color colour;
    const char* text;
  };
  // A channel is multiplied by 255 and cut to a whole number: 0.8 gives 204, which is CC. Nothing
  // is clamped, so 2.0 gives 510, or 1FE. Alpha has no part in the text.
  const Case cases[] = {
      {Color(1.0f, 0.5f, 0.0f, 1.0f), "#FF7F00"},  // 127.5 truncates to 127
      {Color(0.8f, 0.8f, 0.8f, 0.8f), "#CCCCCC"},
      {Color(0.0f, 0.0f, 0.0f, 0.0f), "#000000"},
      {Color(0.999f, 0.004f, 0.1f, 1.0f), "#FE0119"},  // 254.7, 1.02 and 25.5 truncated
      {Color(2.0f, 0.0f, 0.0f, 1.0f), "#1FE0000"},     // HDR: more than two digits
  };
  for (const Case& c : cases) EXPECT_EQ(L::GetColour(c.colour), c.text);
  EXPECT_EQ(L::GetDefaultColour(), "#CCCCCC");
}

TEST_F(OvekLog, GetStringAssemblesTheLineFromTextColourAndCaller) {
  struct Case {
    bool showCaller;
    const char* text;
    const char* expected;
  };
  // With an empty text the caller's name stands alone, without the colon. With neither text nor
  // name the result is empty and has no tags.
  const Case cases[] = {
      {true, "hello", "<color=#FF0000>Owner: hello</color>"},
      {false, "hello", "<color=#FF0000>hello</color>"},
      {true, "", "<color=#FF0000>Owner</color>"},
      {false, "", ""},
  };
  for (const Case& c : cases) {
    L::showCaller = c.showCaller;
    EXPECT_EQ(L::GetString(c.text, "#FF0000", "Owner"), c.expected);
  }
}

TEST_F(OvekLog, TheAllZeroColourMeansTheDefaultColour) {
  L::Log(std::string("plain"));
  L::Log(42, Color(0.0f, 0.0f, 1.0f, 1.0f));
  L::Log(true, Color(0.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_TRUE(logCapture().Contains("<color=#CCCCCC>plain</color>"));
  EXPECT_TRUE(logCapture().Contains("<color=#0000FF>42</color>"));
  EXPECT_TRUE(logCapture().Contains("<color=#CCCCCC>True</color>"));
}

TEST_F(OvekLog, SingleValuesObeyShowLogsButCollectionsDoNot) {
  L::showLogs = false;
  L::Log(std::string("hidden"));
  EXPECT_TRUE(logCapture().entries().empty());
  L::Log(std::vector<int>{1, 2, 3});
  L::Log(std::array<std::string, 2>{"a", "b"});
  // A map is walked in key order, so bars comes before gold although it is written second here.
  L::Log(std::map<std::string, int>{{"gold", 5}, {"bars", 1}});
  EXPECT_TRUE(logCapture().Contains("<color=#CCCCCC>1, 2, 3</color>"));
  EXPECT_TRUE(logCapture().Contains("<color=#CCCCCC>a, b</color>"));
  EXPECT_TRUE(logCapture().Contains("<color=#CCCCCC>bars: 1 , gold: 5 </color>"));
  EXPECT_EQ(logCapture().entries().size(), 3u);
}

TEST_F(OvekLog, TheCallerIsTheClassOfTheCallingFunction) {
  L::showCaller = true;
  Reporter::Report();
  EXPECT_TRUE(logCapture().Contains("<color=#CCCCCC>Reporter: ready</color>"));
  // GoogleTest turns each TEST_F into a class named from the fixture, the test and "_Test", with
  // the body as its method. Renaming this test therefore changes the expected text.
  EXPECT_EQ(L::GetCaller(), "OvekLog_TheCallerIsTheClassOfTheCallingFunction_Test");
}
