#pragma once
// LayerMask: a set of object layers (bit i stands for layer i), used to filter physics queries.
// Layer names come from the running engine's PhysicsLayers.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

struct LayerMask {
  uint32_t value = 0;

  constexpr LayerMask() = default;
  // Implicit, so that bit expressions such as `1 << layer` read as masks.
  constexpr LayerMask(uint32_t bits) : value(bits) {}
  constexpr LayerMask(int bits) : value(static_cast<uint32_t>(bits)) {}

  static const LayerMask Everything;
  static const LayerMask Nothing;

  // The mask of one layer; a layer outside 0..31 gives an empty mask.
  static constexpr LayerMask Of(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask(uint32_t{1} << layer) : LayerMask();
  }
  // Layers outside 0..31 are never contained.
  constexpr bool Contains(int layer) const { return (value & Of(layer).value) != 0; }

  // The mask of the named layers; unknown names are skipped.
  static LayerMask GetMask(std::initializer_list<std::string_view> layerNames);
  // The layer with that name, or -1.
  static int NameToLayer(std::string_view layerName);
  // The name of the layer, empty for an unnamed layer or one outside 0..31.
  static std::string LayerToName(int layer);
};

inline constexpr LayerMask LayerMask::Everything{~uint32_t{0}};
inline constexpr LayerMask LayerMask::Nothing{uint32_t{0}};

constexpr LayerMask operator|(LayerMask a, LayerMask b) { return LayerMask(a.value | b.value); }
constexpr LayerMask operator&(LayerMask a, LayerMask b) { return LayerMask(a.value & b.value); }
constexpr LayerMask operator~(LayerMask a) { return LayerMask(~a.value); }
constexpr bool operator==(LayerMask a, LayerMask b) { return a.value == b.value; }
