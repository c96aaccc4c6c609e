/*
 * Holds the shared mesh to draw, supplies its local box and calls Touch after each SetMesh.
 */
#include "engine/render/MeshRenderer.h"

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
  // Null skips the call.
  if (material) SetSharedMaterial(std::move(material));
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
  Touch();
}

Bounds MeshRenderer::localBounds() const { return mesh_ ? mesh_->bounds() : Bounds(); }
