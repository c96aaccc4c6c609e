#include "app/GameRun.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/services/DataDir.h"

int RunGame(const RunOptions& options) {
  std::filesystem::path dataDir = ResolveDataDir(options.dataDir);
  if (auto error = PrepareDataDir(dataDir)) {
    std::fprintf(stderr, "strata: %s\n", error->c_str());
    return 2;
  }
  EngineOptions engineOptions;
  engineOptions.dataDir = dataDir;
  engineOptions.consoleLevel = options.logLevel;
  engineOptions.randomSeed = options.seed;
  Engine engine(engineOptions);
  if (engine.scenes().sceneCountInBuildSettings() == 0) {
    std::fprintf(stderr, "strata: this build has no scenes to play\n");
    return 1;
  }
  return 0;
}
