#pragma once
// MeshRenderer: draws one mesh with its materials (slot i draws the whole mesh once more with
// material i, as the primitives have a single submesh).

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material = {});
  explicit MeshRenderer(PrimitiveType primitive, std::shared_ptr<Material> material = {})
      : MeshRenderer(Mesh::Primitive(primitive), std::move(material)) {}

  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const Mesh> mesh);
  void SetMesh(PrimitiveType primitive) { SetMesh(Mesh::Primitive(primitive)); }

  // The mesh's box; an empty box at the origin without a mesh.
  Bounds localBounds() const override;

 private:
  std::shared_ptr<const Mesh> mesh_;
};
