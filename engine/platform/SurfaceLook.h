#pragma once
// SurfaceLook: what the mesh shader needs from a material (and a renderer's property block), read
// once per material version rather than through string lookups for every instance.
//
// Shader names choose the look, case-insensitively by what they contain: "crack" draws procedural
// cracks, "track" a scrolling stripe pattern, "unlit" the flat colour; anything else is lit.
//   Crack: "_ClipThreshold" (0..1) is how much of the crack network shows; "_Tiling" and
//          "_Offset" (vectors, or floats for both axes) place the pattern in uv space. Where no
//          crack shows the surface keeps its colour, alpha included, so a transparent overlay with
//          a clear colour shows only the cracks.
//   Track: stripes run across v and scroll with the main texture offset (scaled by its scale).

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

class Material;
class Renderer;

enum class SurfaceKind : uint8_t { Lit, Unlit, Crack, Track };

SurfaceKind SurfaceKindOf(std::string_view shaderName);

struct SurfaceLook {
  SurfaceKind kind = SurfaceKind::Lit;
  bool transparent = false;
  int renderQueue = 2000;
  Color color = Color::white;
  Color emission = Color::black;  // black unless the emission keyword is on
  float clipThreshold = 0.0f;
  Vector4 uvTransform{1, 1, 0, 0};  // tiling xy, offset zw
};

// Reads a material's look; the cache keeps one entry per material id, refreshed on edits.
// Materials come and go with the objects that own copies of them, so entries not used for
// kIdleFrames frames are dropped.
class SurfaceLookCache {
 public:
  static constexpr uint64_t kIdleFrames = 300;

  const SurfaceLook& Get(const Material& material);
  // The look with `renderer`'s property block applied over the material's values.
  SurfaceLook Resolve(const Renderer& renderer, const Material& material);
  // Starts a frame; now and then forgets the materials no longer drawn.
  void NextFrame();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    uint64_t version = 0;
    uint64_t lastUsed = 0;
    SurfaceLook look;
  };
  std::unordered_map<uint64_t, Entry> entries_;
  uint64_t frame_ = 0;
};
