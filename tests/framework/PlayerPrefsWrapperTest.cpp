/*
 * Checks a wrapper around the engine's stored preferences, which passes values through and can
 * echo each call as a log line. An echo needs two static switches, the wrapper's own and the
 * general one for logs. Because they outlive a test, a guard object turns the echo on and resets
 * them at the end of its scope. Two tests run the same table of calls, once for the exact echo
 * texts and once for silence.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/services/Prefs.h"
#include "game/framework/OvekLog.h"
#include "game/framework/tools/PlayerPrefsWrapper.h"
#include "tests/support/EngineTest.h"

using PP = Ovek_Framework::Tools::PlayerPrefsWrapper;
using Ovek_Framework::OvekLog;

namespace {
// Turns the echo on for one test and restores every switch afterwards.
class EchoOn {
 public:
  EchoOn() { PP::showPlayerPrefsChange = true; }
  // Also covers the log switches that tests change while the guard is alive.
  ~EchoOn() {
    PP::showPlayerPrefsChange = false;
    OvekLog::showLogs = true;
    OvekLog::showCaller = false;
  }
};

// Pairs a call with the echo it should produce. The call's result is dropped, since only the log
// matters here.
struct WrapperCall {
  std::string expectedText;
  std::function<void()> call;
};

// Every operation with its echo; each one runs against a store that holds "k".
std::vector<WrapperCall> AllCalls() {
  // A default appears in the echo only when the caller passed one, as in GetInt(k,7) against
  // GetInt(k). Bools are echoed as words, although they are stored as numbers.
  return {
      {"PP.SetFloat(k,0.5)", [] { PP::SetFloat("k", 0.5f); }},
      {"PP.SetInt(k,5)", [] { PP::SetInt("k", 5); }},
      {"PP.SetBool(k,True)", [] { PP::SetBool("k", true); }},
      {"PP.SetString(k,{\"a\":1})", [] { PP::SetString("k", "{\"a\":1}"); }},
      {"PP.HasKey(k)", [] { PP::HasKey("k"); }},
      {"PP.GetInt(k,7)", [] { PP::GetInt("k", 7); }},
      {"PP.GetInt(k)", [] { PP::GetInt("k"); }},
      {"PP.GetBool(k)", [] { PP::GetBool("k"); }},
      {"PP.GetString(k,none)", [] { PP::GetString("k", "none"); }},
      {"PP.GetString(k)", [] { PP::GetString("k"); }},
      {"PP.GetFloat(k,1.25)", [] { PP::GetFloat("k", 1.25f); }},
      {"PP.GetFloat(k)", [] { PP::GetFloat("k"); }},
      {"PP.DeleteKey(k)", [] { PP::DeleteKey("k"); }},
  };
}

// Gives the caller lookup a class to find. The wrapper sits between this class and the logger, so
// the lookup has to look past it.
class SaveCaller {
 public:
  static void Save() { PP::SetInt("level", 3); }
};
}  // namespace

class PlayerPrefsWrapper : public EngineTest {};

TEST_F(PlayerPrefsWrapper, EveryOperationEchoesItsCallInTheDefaultColour) {
  EchoOn echo;
  for (const WrapperCall& c : AllCalls()) {
    // Goes straight to the engine, not through the wrapper, so it causes no echo. It is repeated
    // for each call because the calls overwrite or delete the key.
    engine().prefs().SetInt("k", 1);
    logCapture().Clear();
    c.call();
    // Stops the test on a wrong count, because entry 0 is read next.
    ASSERT_EQ(logCapture().entries().size(), 1u) << c.expectedText;
    EXPECT_EQ(logCapture().entries()[0].text, "<color=#CCCCCC>" + c.expectedText + "</color>");
    EXPECT_EQ(logCapture().entries()[0].level, LogLevel::Info);
  }
}

TEST_F(PlayerPrefsWrapper, NothingIsLoggedWhileTheEchoIsOffOrLogsAreOff) {
  for (const WrapperCall& c : AllCalls()) c.call();
  EXPECT_TRUE(logCapture().entries().empty());

  // From here the wrapper's switch is on and only the general one is off, so each switch is shown
  // to silence the echo by itself.
  EchoOn echo;
  OvekLog::showLogs = false;
  for (const WrapperCall& c : AllCalls()) c.call();
  EXPECT_TRUE(logCapture().entries().empty());
}

TEST_F(PlayerPrefsWrapper, TheEchoNamesTheCallingClassWhenAsked) {
  EchoOn echo;
  OvekLog::showCaller = true;
  SaveCaller::Save();
  EXPECT_TRUE(logCapture().Contains("<color=#CCCCCC>SaveCaller: PP.SetInt(level,3)</color>"));
}

TEST_F(PlayerPrefsWrapper, BoolsAreStoredAsOneOrZeroAndOnlyOneReadsAsTrue) {
  PP::SetBool("done", true);
  EXPECT_EQ(PP::GetInt("done"), 1);
  EXPECT_TRUE(PP::GetBool("done"));
  PP::SetBool("done", false);
  EXPECT_EQ(PP::GetInt("done"), 0);
  // Reading a bool compares with 1, so 2 counts as false although it is not zero.
  PP::SetInt("done", 2);
  EXPECT_FALSE(PP::GetBool("done"));
}

TEST_F(PlayerPrefsWrapper, AbsentKeysGiveTheDefaults) {
  EXPECT_EQ(PP::GetString("missing"), "");
  EXPECT_EQ(PP::GetString("missing", "fallback"), "fallback");
  EXPECT_EQ(PP::GetInt("missing"), 0);
  EXPECT_EQ(PP::GetInt("missing", 9), 9);
  EXPECT_FLOAT_EQ(PP::GetFloat("missing"), 0.0f);
  EXPECT_FLOAT_EQ(PP::GetFloat("missing", 2.5f), 2.5f);
  EXPECT_FALSE(PP::GetBool("missing"));
  // Coming last, this also shows that the reads above did not store their defaults under the key.
  EXPECT_FALSE(PP::HasKey("missing"));
}

TEST_F(PlayerPrefsWrapper, ValuesSurviveARestartAndDeleteKeyRemovesThem) {
  PP::SetString("StatsState", "{\"goldCount\":5}");
  PP::SetFloat("volume", 0.25f);
  PP::SetInt("gone", 4);
  // Deleted before the restart, so the later check shows that the removal persists just as the
  // values do.
  PP::DeleteKey("gone");
  Restart();
  EXPECT_EQ(PP::GetString("StatsState"), "{\"goldCount\":5}");
  EXPECT_FLOAT_EQ(PP::GetFloat("volume"), 0.25f);
  EXPECT_FALSE(PP::HasKey("gone"));
}
