#pragma once
// PhysicsLayers: names of the 32 object layers and the matrix of which layers collide. Every pair
// collides by default. The matrix decides contacts (collisions and triggers); queries filter with a
// LayerMask instead.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class PhysicsLayers {
 public:
  static constexpr int kCount = 32;

  PhysicsLayers();

  // A layer outside 0..31 is refused with an error in the log.
  void SetName(int layer, std::string name);
  // Empty for an unnamed layer or one outside 0..31.
  const std::string& LayerToName(int layer) const;
  // The lowest layer with that name, or -1 (also for an empty name).
  int NameToLayer(std::string_view name) const;

  // Symmetric: SetCollision(a, b, x) also sets (b, a). Layers outside 0..31 are refused.
  void SetCollision(int a, int b, bool collide);
  bool GetCollision(int a, int b) const;
  // Bit i is set when `layer` collides with layer i.
  uint32_t CollisionMask(int layer) const;
  // Changes whenever the matrix changes.
  uint32_t revision() const { return revision_; }

 private:
  static bool Valid(int layer) { return layer >= 0 && layer < kCount; }

  std::array<std::string, kCount> names_;
  std::array<uint32_t, kCount> matrix_;
  uint32_t revision_ = 0;
};
