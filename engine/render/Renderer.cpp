/*
 * Manages a renderer's material slots and works out the values and world box it draws with. Two
 * parallel lists hold the slots: the material, and a flag telling whether it is this renderer's
 * own instance. They must keep equal length, so whatever resizes one resizes the other. Setters
 * clear or set the flag, and OwnSlot reads it to clone at most once per assignment.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/RenderRegistry.h"

Renderer::~Renderer() = default;

void Renderer::OnEnable() { engine().System<RenderRegistry>().Add(*this); }

void Renderer::OnDisable() { engine().System<RenderRegistry>().Remove(*this); }

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  // Clears every flag, so the next materials() call clones the new entries.
  owned_.assign(materials_.size(), false);
  Touch();
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(material);
    owned_[0] = false;
  }
  Touch();
}

// The index must be in range. An empty slot gets a newly created material, and the version moves
// only when the slot is really replaced.
void Renderer::OwnSlot(size_t index) {
  if (owned_[index]) return;
  materials_[index] = materials_[index] ? materials_[index]->Clone() : Material::Create();
  owned_[index] = true;
  Touch();
}

std::shared_ptr<Material> Renderer::material() {
  if (materials_.empty()) {
    // OwnSlot needs an existing slot, so an empty one is added for it to fill.
    materials_.push_back(nullptr);
    owned_.push_back(false);
  }
  OwnSlot(0);
  return materials_.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  SetSharedMaterial(std::move(material));
  // SetSharedMaterial has made sure slot 0 exists. A null material stays unowned, so a later
  // material() call creates one instead of returning null.
  owned_[0] = materials_[0] != nullptr;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) OwnSlot(i);
  return materials_;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
  block_ = block;
  Touch();
}

const Material* Renderer::MaterialAt(int index) const {
  if (index < 0 || index >= static_cast<int>(materials_.size())) return nullptr;
  return materials_[index].get();
}

Color Renderer::GetEffectiveColor(std::string_view name, int materialIndex) const {
  // The block has no slots: its override wins for any index, even one out of range.
  if (auto value = block_.FindColor(name)) return *value;
  const Material* m = MaterialAt(materialIndex);
  return m ? m->GetColor(name) : Color::clear;
}

float Renderer::GetEffectiveFloat(std::string_view name, int materialIndex) const {
  if (auto value = block_.FindFloat(name)) return *value;
  const Material* m = MaterialAt(materialIndex);
  return m ? m->GetFloat(name) : 0.0f;
}

Vector4 Renderer::GetEffectiveVector(std::string_view name, int materialIndex) const {
  if (auto value = block_.FindVector(name)) return *value;
  const Material* m = MaterialAt(materialIndex);
  return m ? m->GetVector(name) : Vector4::zero;
}

Bounds Renderer::bounds() const {
  const Bounds local = localBounds();
  const Matrix4x4& m = transform().localToWorldMatrix();
  // The box's half-size along each world axis is the sum of its local half-sizes projected there.
  Vector3 extents;
  for (int row = 0; row < 3; ++row) {
    // Absolute values stop opposite signs from cancelling. A box with half-sizes (1, 1, 1) turned
    // 45 degrees about y gets x = 0.707 + 0.707 = 1.414, while y stays 1.
    extents[row] = std::fabs(m(row, 0)) * local.extents.x + std::fabs(m(row, 1)) * local.extents.y +
                   std::fabs(m(row, 2)) * local.extents.z;
  }
  Bounds world;
  world.center = m.MultiplyPoint3x4(local.center);
  world.extents = extents;
  return world;
}
