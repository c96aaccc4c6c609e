/*
 * Names the physics layers, switches off collision between all the listed ones, then switches on
 * the pairs that should meet.
 */
#include "content/GamePhysics.h"

#include <initializer_list>
#include <utility>

#include "engine/physics/PhysicsWorld.h"
#include "game/crusher/GameLayers.h"

namespace GamePhysics {

void Configure(Engine& engine) {
  PhysicsLayers& layers = engine.System<PhysicsWorld>().layers();
  GameLayers::NameGameLayers(layers);
  layers.SetName(Decor, "Decor");

  const std::initializer_list<int> gameLayers = {GameLayers::Default, GameLayers::Block,    GameLayers::Vehicle,
                                                 GameLayers::Grinder, GameLayers::Gem,      GameLayers::Floor,
                                                 GameLayers::Occluder, GameLayers::Area,    Decor,
                                                 GameLayers::Debris};
  // Must run before the pairs below, or it would erase them. A layer missing from the list keeps
  // whatever setting it had.
  for (int a : gameLayers) {
    for (int b : gameLayers) layers.SetCollision(a, b, false);
  }
  using GameLayers::Block, GameLayers::Default, GameLayers::Vehicle, GameLayers::Grinder, GameLayers::Gem,
      GameLayers::Floor, GameLayers::Area, GameLayers::Debris;
  // Only the first entry spells out std::pair, because the element type is deduced from it.
  // Occluder and Decor are absent and so stay off.
  for (auto [a, b] : {std::pair{Vehicle, Floor}, {Vehicle, Default}, {Vehicle, Area}, {Grinder, Block},
                      {Grinder, Gem}, {Gem, Floor}, {Gem, Default}, {Gem, Block}, {Gem, Gem}, {Debris, Floor}, {Debris, Default}, {Debris, Block},
                      {Default, Default}}) {
    layers.SetCollision(a, b, true);
  }
}

}  // namespace GamePhysics
