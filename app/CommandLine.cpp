/*
 * Turns argv into either a filled RunOptions or a message with an exit status, so that the caller
 * only has to look at whether options is set. Flags and the seed are written straight into
 * RunOptions, while values that may be absent go through locals first. Once parsing has succeeded,
 * those locals are copied over only for the options the user really gave. Nothing is printed here
 * and the process is not ended here.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include "app/Version.h"

ParseOutcome ParseCommandLine(int argc, char** argv) {
  RunOptions options;
  // Must be one of the names accepted by the --log-level check below.
  std::string logLevel = "warning";
  int levels = 0;
  double seconds = 0;
  std::string dataDir, screenshot;

  CLI::App app{"Strata: steer a crusher through a layered quarry, grind blocks into gems, sell them "
               "for gold and clear every layer.",
               "strata"};
  app.set_version_flag("--version", std::string("strata ") + kStrataVersion);
  app.add_flag("--headless", options.headless, "Run without a window");
  app.add_flag("--autoplay", options.autoplay, "Let the autopilot play through stick and buttons");
  app.add_option("--seed", options.seed, "Seed of the random generators");
  auto* dataDirOption =
      app.add_option("--data-dir", dataDir, "Where saves, log and analytics live")->type_name("DIR");
  app.add_flag("--fresh", options.fresh, "Start from an empty save");
  app.add_flag("--until-won", options.untilWon, "Stop once a level is won");
  auto* levelsOption = app.add_option("--levels", levels, "Stop after winning K levels")
                           ->check(CLI::PositiveNumber)
                           ->type_name("K");
  auto* secondsOption = app.add_option("--seconds", seconds, "Stop after S seconds of game time")
                            ->check(CLI::PositiveNumber)
                            ->type_name("S");
  auto* screenshotOption =
      app.add_option("--screenshot", screenshot, "Write a PNG of the first settled frame and exit")
          ->type_name("FILE");
  app.add_option("--log-level", logLevel, "Console log level: debug, info, warning or error")
      ->check(CLI::IsMember({"debug", "info", "warning", "error"}, CLI::ignore_case));

  // Help and version requests also arrive as exceptions, and both types derive from ParseError.
  // Their handlers must stay above the general one, or --help would end with status 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, 0, app.help()};
  } catch (const CLI::CallForVersion&) {
    return {std::nullopt, 0, std::string("strata ") + kStrataVersion + "\n"};
  } catch (const CLI::ParseError& e) {
    return {std::nullopt, 2, std::string("strata: ") + e.what() + " (see --help)\n"};
  }

  // Tells an explicit --seed 0 from no seed at all, since both leave options.seed at 0.
  options.seedGiven = app.count("--seed") > 0;
  // An option converts to true when it appeared on the command line; otherwise the optional stays
  // empty instead of holding the local's 0 or "".
  if (*dataDirOption) options.dataDir = dataDir;
  if (*levelsOption) options.levels = levels;
  if (*secondsOption) options.seconds = seconds;
  if (*screenshotOption) options.screenshot = screenshot;
  options.logLevel = ParseLogLevel(logLevel).value_or(LogLevel::Warning);
  return {options, 0, ""};
}
