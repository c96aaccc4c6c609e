/*
 * Draws the frame's mesh groups with one shader program, opaque first and then transparent. Draw()
 * sets the camera, light and shadow uniforms and the GL state, and calls DrawGroups() once for
 * each list. Init() must have succeeded, and the instance stream must already hold this list's
 * instances, because groups refer to them by index.
 */
#include "engine/platform/MeshPass.h"

#include "engine/platform/Shaders.h"

namespace {
constexpr GLint kShadowTextureUnit = 1;
}

bool MeshPass::Init(std::string* error) {
  program_ = GlProgram::Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error);
  return static_cast<bool>(program_);
}

void MeshPass::Release() { program_ = GlProgram(); }

void MeshPass::DrawGroups(const std::vector<MeshDrawGroup>& groups, MeshCache& meshes,
                          const InstanceStream& instances) {
  for (const MeshDrawGroup& group : groups) {
    if (group.count == 0) continue;
    program_.Set("uKind", static_cast<int>(group.kind));
    // Meshes wind their front faces clockwise; a mirroring transform turns them around.
    glFrontFace(group.mirrored ? GL_CCW : GL_CW);
    // Binding the mesh comes first, since the instance attributes are written into whichever
    // vertex array is bound.
    const GpuMesh& gpu = meshes.Bind(group.mesh);
    instances.BindAttributes(group.first);
    // Takes no starting instance, because BindAttributes() has already shifted the attributes to
    // group.first.
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(group.count));
  }
}

void MeshPass::Draw(const MeshDrawList& list, const Matrix4x4& viewProjection,
                    const Vector3& cameraPosition, const SceneLighting& lighting, MeshCache& meshes,
                    const InstanceStream& instances) {
  program_.Use();
  program_.Set("uViewProjection", viewProjection);
  program_.Set("uCameraPosition", cameraPosition);
  program_.Set("uLightDirection", lighting.direction.normalized());
  program_.Set("uLightColor", Vector3(lighting.color.r, lighting.color.g, lighting.color.b));
  program_.Set("uAmbientSky",
               Vector3(lighting.ambientSky.r, lighting.ambientSky.g, lighting.ambientSky.b));
  program_.Set("uAmbientGround", Vector3(lighting.ambientGround.r, lighting.ambientGround.g,
                                         lighting.ambientGround.b));
  // Shadows need both a mode and a texture; if either is missing, the shader gets mode 0 and no
  // texture is bound.
  const bool shadowed = lighting.shadowMode != 0 && lighting.shadowTexture != 0;
  program_.Set("uShadowMode", shadowed ? lighting.shadowMode : 0);
  program_.Set("uShadowMatrix", lighting.shadowMatrix);
  program_.Set("uShadowNormalOffset", lighting.shadowNormalOffset);
  // One texel in texture coordinates, 1/1024 for a resolution of 1024. A resolution of zero or
  // less counts as 1 to avoid dividing by zero.
  program_.Set(
      "uShadowTexel",
      1.0f / static_cast<float>(lighting.shadowResolution > 0 ? lighting.shadowResolution : 1));
  program_.Set("uShadowMap", kShadowTextureUnit);
  glActiveTexture(GL_TEXTURE0 + kShadowTextureUnit);
  glBindTexture(GL_TEXTURE_2D, shadowed ? lighting.shadowTexture : 0);
  // Returns to unit 0 so that later texture binds do not replace the shadow map on its own unit.
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);

  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  DrawGroups(list.opaque, meshes, instances);

  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.75, where the
  // colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are still tested against the opaque depth but do not write their own, so
  // they cannot hide one another.
  glDepthMask(GL_FALSE);
  DrawGroups(list.transparent, meshes, instances);
  // Depth writes are turned back on because a depth clear also obeys this mask. Blending and the
  // winding return to GL's defaults, while depth testing and culling stay enabled.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
}
