/*
 * Resolves layer names through the PhysicsLayers of the current engine's physics world, as they
 * are at the time of the call.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
const PhysicsLayers& CurrentLayers() { return Engine::Current().System<PhysicsWorld>().layers(); }
}  // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
  const PhysicsLayers& layers = CurrentLayers();
  LayerMask mask;
  // An unknown name gives -1, for which Of returns an empty mask, so it adds no bits.
  for (std::string_view name : layerNames) mask = mask | Of(layers.NameToLayer(name));
  return mask;
}

int LayerMask::NameToLayer(std::string_view layerName) {
  return CurrentLayers().NameToLayer(layerName);
}

std::string LayerMask::LayerToName(int layer) { return CurrentLayers().LayerToName(layer); }
