#pragma once
// Material: how a surface looks — a shader name, named colour, float, vector and texture
// placement properties, shader keywords and a render queue.
//
// Every material starts with the main colour "_Color" (white), the emission colour
// "_EmissionColor" (black) and the main texture placement "_MainTex" (offset 0, scale 1), so
// that HasProperty reports them whatever the shader. Emission shows only while the "_EMISSION"
// keyword is enabled. Reading a property that was never set gives the zero value (Color::clear,
// 0, Vector4::zero, offset 0 / scale 1).
//
// Materials are shared through std::shared_ptr: renderers hand out their own copy from
// Renderer::material() (see Renderer.h), so changing one crystal's colour leaves the others alone.
// version() changes with every edit, so a renderer may cache uniforms per material.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/PropertyMap.h"

// Draw order buckets; queues above kGeometryLast draw after opaque geometry, blended.
struct RenderQueue {
  static constexpr int kBackground = 1000;
  static constexpr int kGeometry = 2000;
  static constexpr int kAlphaTest = 2450;
  static constexpr int kGeometryLast = 2500;
  static constexpr int kTransparent = 3000;
  static constexpr int kOverlay = 4000;
};

struct TextureTransform {
  Vector2 offset = Vector2::zero;
  Vector2 scale = Vector2::one;
  friend bool operator==(const TextureTransform&, const TextureTransform&) = default;
};

class Material {
 public:
  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kEmissionColor = "_EmissionColor";
  static constexpr std::string_view kEmissionKeyword = "_EMISSION";
  static constexpr std::string_view kMainTex = "_MainTex";

  explicit Material(std::string shader = "Standard", const Color& color = Color::white);
  static std::shared_ptr<Material> Create(std::string shader = "Standard",
                                          const Color& color = Color::white);
  // An independent copy (new id), named "<name> (Instance)".
  std::shared_ptr<Material> Clone() const;

  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name);
  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader);

  // ---- colours ----
  Color color() const { return GetColor(kColor); }
  void SetColor(const Color& color) { SetColor(kColor, color); }
  void SetColor(std::string_view name, const Color& color);
  Color GetColor(std::string_view name) const;
  Color emissionColor() const { return GetColor(kEmissionColor); }
  void SetEmissionColor(const Color& color) { SetColor(kEmissionColor, color); }

  // ---- floats and vectors ----
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetVector(std::string_view name, const Vector4& value);
  Vector4 GetVector(std::string_view name) const;

  // ---- texture placement ----
  Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
  void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset(kMainTex, offset); }
  Vector2 mainTextureScale() const { return GetTextureScale(kMainTex); }
  void SetMainTextureScale(const Vector2& scale) { SetTextureScale(kMainTex, scale); }
  void SetTextureOffset(std::string_view name, const Vector2& offset);
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureScale(std::string_view name, const Vector2& scale);
  Vector2 GetTextureScale(std::string_view name) const;

  // A colour, float, vector or texture placement of that name exists.
  bool HasProperty(std::string_view name) const;

  // ---- keywords ----
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::set<std::string, std::less<>>& keywords() const { return keywords_; }

  // ---- draw order ----
  int renderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue);
  bool transparent() const { return renderQueue_ > RenderQueue::kGeometryLast; }
  // Moves the material to the transparent queue, or back to the opaque one.
  void SetTransparent(bool transparent);

  // Read-only views for the renderer.
  const PropertyMap<Color>& colors() const { return colors_; }
  const PropertyMap<float>& floats() const { return floats_; }
  const PropertyMap<Vector4>& vectors() const { return vectors_; }
  const PropertyMap<TextureTransform>& textures() const { return textures_; }

  // Same shader, keywords, queue and property values: such materials can share a draw batch.
  // lookHash() is equal for materials that look the same (cached per version).
  static bool SameLook(const Material& a, const Material& b);
  size_t lookHash() const;

 private:
  Material(const Material&) = default;
  void Touch();

  uint64_t id_;
  uint64_t version_ = 1;
  std::string name_;
  std::string shader_;
  PropertyMap<Color> colors_;
  PropertyMap<float> floats_;
  PropertyMap<Vector4> vectors_;
  PropertyMap<TextureTransform> textures_;
  std::set<std::string, std::less<>> keywords_;
  int renderQueue_ = RenderQueue::kGeometry;
  mutable uint64_t hashedVersion_ = 0;
  mutable size_t lookHash_ = 0;
};
