/*
 * Renders depth from the light into a square texture set up for comparison lookups. Init must
 * succeed before Render, which uses the program, texture and framebuffer it made; Release drops
 * all three, and Init calls it itself when the framebuffer turns out incomplete. Render leaves
 * framebuffer 0 bound and the viewport at the shadow map's size, so whatever draws next has to set
 * its own viewport.
 */
#include "engine/platform/ShadowMap.h"

#include "engine/platform/Shaders.h"

bool ShadowMap::Init(int resolution, std::string* error) {
  program_ = GlProgram::Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error);
  if (!program_) return false;
  resolution_ = resolution;
  depth_ = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, depth_.id());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Linear filtering with comparison gives each lookup a 2x2 percentage-closer blend.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a lookup returns the result of testing the reference depth `<=` the stored
  // depth, not the depth itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  framebuffer_ = GlFramebuffer(fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.id(), 0);
  // The framebuffer has no colour attachment, so colour output and reads are switched off; desktop
  // GL may otherwise count it as incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    if (error) *error = "the shadow map framebuffer is incomplete";
    Release();
    return false;
  }
  return true;
}

void ShadowMap::Release() {
  framebuffer_.reset();
  depth_.reset();
  program_ = GlProgram();
  resolution_ = 0;
}

void ShadowMap::Render(const MeshDrawList& list, const Matrix4x4& lightViewProjection,
                       MeshCache& meshes, const InstanceStream& instances) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glViewport(0, 0, resolution_, resolution_);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Faces turned away from the light are hidden behind the lit ones; skipping them halves the
  // work (meshes are closed, and a plane's front faces the light from above).
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, more so on steep slopes, so that a lit surface
  // does not shadow itself through depth rounding.
  glPolygonOffset(1.5f, 2.0f);
  program_.Use();
  program_.Set("uShadowMatrix", lightViewProjection);
  for (const MeshDrawGroup& group : list.opaque) {
    if (!group.castShadows || group.count == 0) continue;
    // Mirroring reverses the winding of a mesh's triangles, so the front-face rule flips with it;
    // otherwise culling would keep the wrong side.
    glFrontFace(group.mirrored ? GL_CCW : GL_CW);
    const GpuMesh& gpu = meshes.Bind(group.mesh);
    instances.BindAttributes(group.first);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(group.count));
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glFrontFace(GL_CCW);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
