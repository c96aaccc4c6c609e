#pragma once
// A level scene built from its data: quarry (planes, bedrock, walls, occluders, block grid and
// level controller), general pool and debris, item generator, thresher with its deposit area, the
// upgrade pads, the player's three cars with their upgrade controller, the following camera, the
// direction arrow and the portrait level UI.

#include <string>
#include <string_view>

#include "content/EconomyConfig.h"
#include "content/LevelData.h"

// Builds into the running engine; call inside a scene builder.
void BuildLevelScene(const LevelData& level, const EconomyConfig& economy);

// Reads content/data/levels/<fileName> and economy.json, then builds the scene. When a file is
// missing or bad, the scene shows the error instead (and logs it); returns whether it built.
bool BuildLevelSceneFromFile(std::string_view fileName);

// A scene that only says what went wrong: a camera and the text on screen, the line in the log.
void BuildErrorScene(const std::string& message);
