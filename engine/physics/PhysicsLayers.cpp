/*
 * Holds the layer names and a 32 by 32 bit matrix of colliding layers, one word per row.
 * SetCollision writes both mirrored bits, so either layer's row gives the answer for a pair, and a
 * changed revision shows that masks read earlier may be out of date.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/core/Debug.h"

namespace {
// LayerToName returns a reference, so an invalid layer needs an empty string that outlives the
// call.
const std::string kNoName;
}  // namespace

PhysicsLayers::PhysicsLayers() {
  // All bits set: each layer collides with every layer, itself included.
  matrix_.fill(~uint32_t{0});
  names_[0] = "Default";
}

void PhysicsLayers::SetName(int layer, std::string name) {
  if (!Valid(layer)) {
    Debug::LogError("physics layer " + std::to_string(layer) + " is outside 0..31; name \"" + name +
                    "\" not set");
    return;
  }
  names_[static_cast<size_t>(layer)] = std::move(name);
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
  return Valid(layer) ? names_[static_cast<size_t>(layer)] : kNoName;
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i) {
    if (names_[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

void PhysicsLayers::SetCollision(int a, int b, bool collide) {
  if (!Valid(a) || !Valid(b)) {
    Debug::LogError("layer collision " + std::to_string(a) + "/" + std::to_string(b) +
                    " refused: layers are 0..31");
    return;
  }
  // Setting a pair to the value it has leaves the revision alone.
  if (GetCollision(a, b) == collide) return;
  // For layers 1 and 3 this changes bit 3 of row 1, then bit 1 of row 3.
  auto set = [&](int row, int column) {
    uint32_t& bits = matrix_[static_cast<size_t>(row)];
    const uint32_t bit = uint32_t{1} << column;
    bits = collide ? bits | bit : bits & ~bit;
  };
  set(a, b);
  set(b, a);
  ++revision_;
}

bool PhysicsLayers::GetCollision(int a, int b) const {
  if (!Valid(a) || !Valid(b)) return false;
  return (matrix_[static_cast<size_t>(a)] >> b) & 1u;
}

uint32_t PhysicsLayers::CollisionMask(int layer) const {
  return Valid(layer) ? matrix_[static_cast<size_t>(layer)] : 0;
}
