/*
 * Stores a material's named properties in one map per type and tracks edits, so that equal-looking
 * materials can be found cheaply. Setters change their field and then call Touch(), which raises
 * version_; lookHash() compares that number with hashedVersion_ to see whether its cached hash
 * still holds. SameLook() and lookHash() read the same fields and must be extended together, or
 * materials that look the same could hash differently. The id and the name count in neither.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <atomic>

#include "engine/render/PropertyMap.h"

namespace {

// Atomic, so materials created on different threads still get distinct ids.
std::atomic<uint64_t> nextMaterialId{1};

// Bit-for-bit value equality (the math types compare approximately; batching needs exact).
bool Same(const Color& a, const Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool Same(float a, float b) { return a == b; }
bool Same(const Vector4& a, const Vector4& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
bool Same(const TextureTransform& a, const TextureTransform& b) {
  return a.offset.x == b.offset.x && a.offset.y == b.offset.y && a.scale.x == b.scale.x &&
         a.scale.y == b.scale.y;
}
template <class Map>
bool SameMap(const Map& a, const Map& b) {
  // The size check comes first because std::equal walks b for as long as a lasts and would run
  // past the end of a shorter b. Entries are paired by position, so both maps must iterate in the
  // same name order.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
           return x.first == y.first && Same(x.second, y.second);
         });
}

void Mix(size_t& seed, size_t value) {
  // The shifted seed makes the result depend on the order of calls, so lookHash() must feed its
  // fields in a fixed order.
  seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}
void MixFloat(size_t& seed, float value) { Mix(seed, std::hash<float>{}(value)); }

}  // namespace

// Members initialise in declaration order, name_ before shader_, so the name is copied before the
// string is moved away. Swapping the two declarations would leave the name with a moved-from
// string.
Material::Material(std::string shader, const Color& color)
    : id_(nextMaterialId++), name_(shader), shader_(std::move(shader)) {
  colors_.emplace(std::string(kColor), color);
  colors_.emplace(std::string(kEmissionColor), Color::black);
  textures_.emplace(std::string(kMainTex), TextureTransform{});
}

std::shared_ptr<Material> Material::Create(std::string shader, const Color& color) {
  return std::make_shared<Material>(std::move(shader), color);
}

std::shared_ptr<Material> Material::Clone() const {
  // The copy constructor is private, which rules out std::make_shared here. It copies every field,
  // so the identity and cache fields are reset below.
  std::shared_ptr<Material> copy(new Material(*this));
  copy->id_ = nextMaterialId++;
  copy->version_ = 1;
  copy->hashedVersion_ = 0;  // the cached hash belongs to the original's version numbering
  copy->name_ = name_ + " (Instance)";
  return copy;
}

// Most setters call this even when the value stays the same, which costs a rehash at the next
// lookHash().
void Material::Touch() { ++version_; }

void Material::SetName(std::string name) {
  name_ = std::move(name);
  Touch();
}

void Material::SetShader(std::string shader) {
  shader_ = std::move(shader);
  Touch();
}

void Material::SetColor(std::string_view name, const Color& color) {
  PutProperty(colors_, name, color);
  Touch();
}

Color Material::GetColor(std::string_view name) const {
  return FindProperty(colors_, name).value_or(Color::clear);
}

void Material::SetFloat(std::string_view name, float value) {
  PutProperty(floats_, name, value);
  Touch();
}

float Material::GetFloat(std::string_view name) const {
  return FindProperty(floats_, name).value_or(0.0f);
}

void Material::SetVector(std::string_view name, const Vector4& value) {
  PutProperty(vectors_, name, value);
  Touch();
}

Vector4 Material::GetVector(std::string_view name) const {
  return FindProperty(vectors_, name).value_or(Vector4::zero);
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
  // Offset and scale share one entry, so it is read first to keep the scale; a name not yet set
  // starts from scale 1.
  TextureTransform t = FindProperty(textures_, name).value_or(TextureTransform{});
  t.offset = offset;
  PutProperty(textures_, name, t);
  Touch();
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  return FindProperty(textures_, name).value_or(TextureTransform{}).offset;
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
  TextureTransform t = FindProperty(textures_, name).value_or(TextureTransform{});
  t.scale = scale;
  PutProperty(textures_, name, t);
  Touch();
}

Vector2 Material::GetTextureScale(std::string_view name) const {
  return FindProperty(textures_, name).value_or(TextureTransform{}).scale;
}

bool Material::HasProperty(std::string_view name) const {
  return colors_.contains(name) || floats_.contains(name) || vectors_.contains(name) ||
         textures_.contains(name);
}

void Material::EnableKeyword(std::string_view keyword) {
  // Leaving early keeps the version, and with it the cached hash, when nothing changes.
  if (keywords_.contains(keyword)) return;
  keywords_.emplace(keyword);
  Touch();
}

void Material::DisableKeyword(std::string_view keyword) {
  auto it = keywords_.find(keyword);
  if (it == keywords_.end()) return;
  keywords_.erase(it);
  Touch();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return keywords_.contains(keyword);
}

void Material::SetRenderQueue(int queue) {
  renderQueue_ = queue;
  Touch();
}

void Material::SetTransparent(bool transparent) {
  // Replaces a custom queue as well: a material at 2450 made transparent and then opaque again
  // ends at 2000.
  SetRenderQueue(transparent ? RenderQueue::kTransparent : RenderQueue::kGeometry);
}

bool Material::SameLook(const Material& a, const Material& b) {
  // Compares the shader, queue and keywords before walking the property maps, so most differing
  // materials can drop out early.
  return a.shader_ == b.shader_ && a.renderQueue_ == b.renderQueue_ && a.keywords_ == b.keywords_ &&
         SameMap(a.colors_, b.colors_) && SameMap(a.floats_, b.floats_) &&
         SameMap(a.vectors_, b.vectors_) && SameMap(a.textures_, b.textures_);
}

size_t Material::lookHash() const {
  // version_ starts at 1 and only rises, so a hashedVersion_ of 0 means that no hash has been
  // computed yet.
  if (hashedVersion_ == version_) return lookHash_;
  size_t h = std::hash<std::string>{}(shader_);
  Mix(h, std::hash<int>{}(renderQueue_));
  // The set iterates in sorted order, so the order in which keywords were enabled does not affect
  // the hash.
  for (const auto& k : keywords_) Mix(h, std::hash<std::string>{}(k));
  for (const auto& [name, c] : colors_) {
    Mix(h, std::hash<std::string>{}(name));
    for (float channel : {c.r, c.g, c.b, c.a}) MixFloat(h, channel);
  }
  for (const auto& [name, f] : floats_) {
    Mix(h, std::hash<std::string>{}(name));
    MixFloat(h, f);
  }
  for (const auto& [name, v] : vectors_) {
    Mix(h, std::hash<std::string>{}(name));
    for (float channel : {v.x, v.y, v.z, v.w}) MixFloat(h, channel);
  }
  for (const auto& [name, t] : textures_) {
    Mix(h, std::hash<std::string>{}(name));
    for (float channel : {t.offset.x, t.offset.y, t.scale.x, t.scale.y}) MixFloat(h, channel);
  }
  lookHash_ = h;
  hashedVersion_ = version_;
  return h;
}
