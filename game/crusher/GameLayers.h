#pragma once
// Physics layers of the game's objects. Content names them in the engine's PhysicsLayers with
// NameGameLayers and sets the collision matrix from these indices:
// - vehicles (crusher cars, bots) collide with floors and walls but not with blocks, so they drive
//   through a layer and grind it;
// - the grinding area (a trigger on the car) must meet blocks, or no grinding ever starts;
// - gems collide with floors, blocks and each other;
// - debris pieces collide with floors, walls and blocks only: they are short-lived scenery, and
//   pieces hitting each other or gems would cost many contacts for nothing to see;
// - occluders only stop the quarry builder's line-of-sight rays;
// - areas (deposit, upgrade) are triggers that meet vehicles.

#include <array>
#include <string_view>

#include "engine/physics/PhysicsLayers.h"

namespace GameLayers {

inline constexpr int Default = 0;
inline constexpr int Block = 8;
inline constexpr int Vehicle = 9;
inline constexpr int Grinder = 10;
inline constexpr int Gem = 11;
inline constexpr int Floor = 12;
inline constexpr int Occluder = 13;
inline constexpr int Area = 14;
inline constexpr int Debris = 16;

struct NamedLayer {
  int index;
  std::string_view name;
};

inline constexpr std::array<NamedLayer, 9> kAll{{
    {Default, "Default"},
    {Block, "Block"},
    {Vehicle, "Vehicle"},
    {Grinder, "Grinder"},
    {Gem, "Gem"},
    {Floor, "Floor"},
    {Occluder, "Occluder"},
    {Area, "Area"},
    {Debris, "Debris"},
}};

// Gives every game layer its name; the collision matrix is left as it is.
inline void NameGameLayers(PhysicsLayers& layers) {
  for (const NamedLayer& layer : kAll) layers.SetName(layer.index, std::string(layer.name));
}

}  // namespace GameLayers
