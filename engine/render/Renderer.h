#pragma once
// Renderer: a behaviour that draws something with a list of materials. While live (enabled, on an
// active object) it is listed in the engine's RenderRegistry, so the renderer only visits live
// ones.
//
// Materials. sharedMaterials() is the list as assigned, possibly shared with other renderers.
// material() / materials() give this renderer its own copies: the first call clones each shared
// material into a per-renderer instance and puts the instance in its slot, so later calls (and
// sharedMaterial()) return that same instance, and edits never reach the other renderers.
// SetMaterial(m) installs m as this renderer's own material (no further clone); SetSharedMaterial
// installs a shared one (cloned again on the next material()).
//
// Property blocks override colours, floats and vectors per renderer without a material copy.
// version() changes whenever the materials list, the property block or the geometry changes.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

class RenderRegistry;

class Renderer : public Behaviour {
 public:
  ~Renderer() override;

  // ---- materials ----
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // The first slot, or null without materials.
  std::shared_ptr<Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy of the first material; without any material a default "Standard"
  // one is made, so callers always get a material to edit.
  std::shared_ptr<Material> material();
  void SetMaterial(std::shared_ptr<Material> material);
  // Own copies of every slot (see above).
  const std::vector<std::shared_ptr<Material>>& materials();
  int materialCount() const { return static_cast<int>(materials_.size()); }

  // ---- property block ----
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  // Copies this renderer's overrides into `out`.
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  bool HasPropertyBlock() const { return !block_.isEmpty(); }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }

  // What the renderer draws with for slot `materialIndex`: the property block first, then the
  // material; the zero value when neither has it.
  Color GetEffectiveColor(std::string_view name, int materialIndex = 0) const;
  float GetEffectiveFloat(std::string_view name, int materialIndex = 0) const;
  Vector4 GetEffectiveVector(std::string_view name, int materialIndex = 0) const;

  // ---- shadows ----
  bool castShadows() const { return castShadows_; }
  void SetCastShadows(bool value) { castShadows_ = value; }
  bool receiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool value) { receiveShadows_ = value; }

  // World-space axis-aligned box around what the renderer draws.
  Bounds bounds() const;
  // The same box in the object's local space.
  virtual Bounds localBounds() const = 0;

  uint64_t version() const { return version_; }

 protected:
  Renderer() = default;
  void OnEnable() override;
  void OnDisable() override;
  void Touch() { ++version_; }

 private:
  friend class RenderRegistry;
  const Material* MaterialAt(int index) const;
  // Replaces a shared material in the slot by this renderer's own clone (once).
  void OwnSlot(size_t index);

  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;  // slot holds this renderer's own instance
  MaterialPropertyBlock block_;
  uint64_t version_ = 1;
  bool castShadows_ = true;
  bool receiveShadows_ = true;
  size_t registryIndex_ = SIZE_MAX;
};
