/*
 * Turns a material's string-keyed properties into a plain SurfaceLook and caches it by material
 * id. Get rereads the material only when its version differs from the cached one, and Resolve lays
 * a renderer's property block over that result. NextFrame advances the counter that Get stamps on
 * entries, and sweeps out idle ones. The reference from Get points into the map, so it must not be
 * kept across NextFrame.
 */
#include "engine/platform/SurfaceLook.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace {

constexpr std::string_view kClipThreshold = "_ClipThreshold";
constexpr std::string_view kTiling = "_Tiling";
constexpr std::string_view kOffset = "_Offset";

// Only the haystack is lowered, so `needle` must already be in lower case.
bool Contains(std::string_view haystack, std::string_view needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                     [](char a, char b) {
                       return std::tolower(static_cast<unsigned char>(a)) == b;
                     }) != haystack.end();
}

// A pair of uv values given as a vector (x, y) or as one float for both.
template <class Source>
bool ReadPair(const Source& source, std::string_view name, float& x, float& y) {
  // A vector wins over a float of the same name. With neither, x and y keep what the caller had,
  // which is how the defaults and, in Resolve, the material's own values survive.
  if (auto it = source.vectors().find(name); it != source.vectors().end()) {
    x = it->second.x;
    y = it->second.y;
    return true;
  }
  if (auto it = source.floats().find(name); it != source.floats().end()) {
    x = y = it->second;
    return true;
  }
  return false;
}

}  // namespace

SurfaceKind SurfaceKindOf(std::string_view shaderName) {
  // The first match wins, so a name holding both "crack" and "unlit" is a Crack.
  if (Contains(shaderName, "crack")) return SurfaceKind::Crack;
  if (Contains(shaderName, "track")) return SurfaceKind::Track;
  if (Contains(shaderName, "unlit")) return SurfaceKind::Unlit;
  return SurfaceKind::Lit;
}

const SurfaceLook& SurfaceLookCache::Get(const Material& material) {
  Entry& entry = entries_[material.id()];
  entry.lastUsed = frame_;
  if (entry.version == material.version()) return entry.look;
  SurfaceLook look;
  look.kind = SurfaceKindOf(material.shader());
  look.transparent = material.transparent();
  look.renderQueue = material.renderQueue();
  look.color = material.color();
  if (material.IsKeywordEnabled(Material::kEmissionKeyword))
    look.emission = material.emissionColor();
  look.emission.a = 0.0f;
  if (look.kind == SurfaceKind::Crack) {
    look.clipThreshold = material.GetFloat(kClipThreshold);
    ReadPair(material, kTiling, look.uvTransform.x, look.uvTransform.y);
    ReadPair(material, kOffset, look.uvTransform.z, look.uvTransform.w);
  } else if (look.kind == SurfaceKind::Track) {
    const Vector2 scale = material.mainTextureScale();
    const Vector2 offset = material.mainTextureOffset();
    look.uvTransform = {scale.x, scale.y, offset.x, offset.y};
  }
  entry.version = material.version();
  entry.look = look;
  return entry.look;
}

void SurfaceLookCache::NextFrame() {
  ++frame_;
  // The sweep runs only every 300th frame, so an entry can outlive the idle limit. One last used
  // at frame 250 is 50 frames idle at the sweep of frame 300 and stays, then 350 idle at frame 600
  // and goes.
  if (frame_ % kIdleFrames != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kIdleFrames) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

SurfaceLook SurfaceLookCache::Resolve(const Renderer& renderer, const Material& material) {
  // This is a copy, so one renderer's overrides do not leak into the cached look that other users
  // of the material share.
  SurfaceLook look = Get(material);
  // A property block applies to every material slot.
  if (!renderer.HasPropertyBlock()) return look;
  const MaterialPropertyBlock& block = renderer.propertyBlock();
  if (auto c = block.FindColor(Material::kColor)) look.color = *c;
  if (material.IsKeywordEnabled(Material::kEmissionKeyword)) {
    if (auto e = block.FindColor(Material::kEmissionColor))
      look.emission = {e->r, e->g, e->b, 0.0f};
  }
  if (look.kind == SurfaceKind::Crack) {
    if (auto t = block.FindFloat(kClipThreshold)) look.clipThreshold = *t;
    ReadPair(block, kTiling, look.uvTransform.x, look.uvTransform.y);
    ReadPair(block, kOffset, look.uvTransform.z, look.uvTransform.w);
  }
  return look;
}
