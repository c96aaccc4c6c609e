#pragma once
// ShadowMap: depth of the shadow-casting opaque instances as seen from the directional light.

#include <string>

#include "engine/math/Matrix4x4.h"
#include "engine/platform/InstanceStream.h"
#include "engine/platform/MeshCache.h"
#include "engine/platform/MeshDrawList.h"
#include "engine/platform/gl/GlHandle.h"
#include "engine/platform/gl/GlProgram.h"

class ShadowMap {
 public:
  bool Init(int resolution, std::string* error);
  void Release();

  // Draws the casters of `list` (its instances already uploaded to `instances`).
  void Render(const MeshDrawList& list, const Matrix4x4& lightViewProjection, MeshCache& meshes,
              const InstanceStream& instances);

  GLuint texture() const { return depth_.id(); }
  int resolution() const { return resolution_; }

 private:
  int resolution_ = 0;
  GlTexture depth_;
  GlFramebuffer framebuffer_;
  GlProgram program_;
};
