#pragma once
// LevelData: one level scene's settings as read from content/data/levels/level_NN.json.
//
// Geometry: blocks are unit cubes; cell (i, j) of layer k has its centre at
// origin + (i, -k, j), so layer k stands on its level plane y = origin.y - 0.5 - k. The pit spans the
// grid's cells; the service strip lies beside it on the -z side, `serviceStripDepth` cells deep.
//
//   {
//     "name": "Level_01",
//     "grid": {"x": 12, "z": 12, "layers": 3, "origin": [0, 0.5, 0]},
//     "sniper": {"position": [5.5, 24, 5.5], "offsetY": 0.6},
//     "blockTemplates": [{"interactionsForDestroy": 2, "itemDropChance": 0.3, "colour": [0.7, 0.5, 0.3]}],
//     "colourTables": [[{"levelColour": [..], "usePrimaryBlock": true, "droppedGemColour": [..],
//                        "emissionColour": [0, 0, 0, 0]}]],
//     "occluders": [{"center": [0, 1.4, 0], "size": [0.9, 0.4, 0.9]}],
//     "serviceStripDepth": 6,
//     "deposit": {"position": [5.5, 0, -2.5], "size": [3, 3]},
//     "thresher": {"position": [5.5, 0, -5]},
//     "player": {"position": [2, 0, -2], "heading": 0},
//     "camera": {"offset": [0, 11, -7], "fieldOfView": 50},
//     "upgradePads": {"crusher": [9.5, 0, -5], "bot": [1.5, 0, -5], "size": [3, 3]}
//   }
// Colours are [r, g, b] or [r, g, b, a] in 0..1. Positions of the deposit, thresher and player are
// on the rim (y is the top plane; the scene puts them there), as are the upgrade pads' centres (a
// level without "upgradePads" has none).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/quarry/QuarryLevelColourConfig.h"

struct BlockTemplateData {
  int32_t interactionsForDestroy = 2;
  float itemDropChance = 0.3f;
  Color colour = Color(0.7f, 0.5f, 0.3f);
};

struct BoxShape {
  Vector3 center;
  Vector3 size = Vector3::one;
};

struct LevelData {
  std::string name;
  int32_t xCells = 0;
  int32_t zCells = 0;
  int32_t layers = 0;
  Vector3 origin;  // centre of cell (0, 0) of the top layer
  Vector3 sniperPosition;
  float sniperOffsetY = 0.0f;
  std::vector<BlockTemplateData> blockTemplates;  // one per layer (the last serves deeper ones)
  std::vector<std::vector<QuarryLevelData>> colourTables;
  std::vector<BoxShape> occluders;
  float serviceStripDepth = 6.0f;
  Vector3 depositPosition;
  Vector2 depositSize{3.0f, 3.0f};
  Vector3 thresherPosition;
  Vector3 playerPosition;
  float playerHeading = 0.0f;  // degrees about world up, 0 = facing +z
  Vector3 cameraOffset{0.0f, 11.0f, -7.0f};
  float cameraFieldOfView = 50.0f;
  bool hasUpgradePads = false;
  Vector3 crusherPadPosition;
  Vector3 botPadPosition;
  Vector2 upgradePadSize{3.0f, 3.0f};

  // The top plane's height: the floor the top layer stands on.
  float TopPlaneY() const { return origin.y - 0.5f; }
  // Height of level plane k.
  float PlaneY(int k) const { return TopPlaneY() - static_cast<float>(k); }
  // World x/z extents of the pit and of the whole floor (pit and service strip).
  float MinX() const { return origin.x - 0.5f; }
  float MaxX() const { return origin.x - 0.5f + static_cast<float>(xCells); }
  float MinZ() const { return origin.z - 0.5f; }
  float MaxZ() const { return origin.z - 0.5f + static_cast<float>(zCells); }
  float FloorMinZ() const { return MinZ() - serviceStripDepth; }
};

// Reads and checks a level; nullopt with `error` saying what is wrong where.
std::optional<LevelData> LevelDataFromJson(const nlohmann::ordered_json& json, std::string* error = nullptr);
// content/data/levels/<fileName>.
std::optional<LevelData> LoadLevelData(std::string_view fileName, std::string* error = nullptr);
