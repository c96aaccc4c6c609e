#pragma once
// The game's physics layers and collision matrix:
// - vehicles meet floors, walls (Default) and areas, never blocks, so they drive through a layer;
// - the grinder layer (grinding areas, pickup detectors) meets blocks and gems;
// - gems meet floors, walls, blocks and each other; debris pieces only floors, walls and blocks;
// - occluders and decor meet nothing: occluders only stop the quarry builder's rays, decor colliders
//   only give bounds (the thresher's landing surface).

#include "engine/core/Engine.h"

namespace GamePhysics {

inline constexpr int Decor = 15;

// Names the layers and sets the matrix on the engine's physics world.
void Configure(Engine& engine);

}  // namespace GamePhysics
