/*
 * Flattens live particles into an array of eight-float sprites on the CPU, then draws the array as
 * one instanced four-vertex strip. The collector filters and sorts, and Draw uploads its result as
 * it stands, so blend order is settled before any GL call. Init has to succeed before Draw,
 * because the vertex array it records ties the sprite layout to shader inputs 0 and 1.
 */
#include "engine/platform/ParticlePass.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Shaders.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"

void CollectParticleSprites(const RenderRegistry& registry, const Camera& camera,
                            std::vector<ParticleSprite>& out) {
  out.clear();
  const Vector3 eye = camera.transform().position();
  const Vector3 axis = camera.transform().forward();
  std::vector<float> depth;
  for (ParticleSystem* system : registry.particleSystems()) {
    if ((camera.cullingMask() & (1u << system->gameObject().layer())) == 0) continue;
    const Color tint = system->material() ? system->material()->color() : Color::white;
    for (const Particle& particle : system->particles()) {
      const Color c = particle.color * tint;
      if (c.a <= 0.0f || particle.size <= 0.0f) continue;
      const Vector3 p = system->WorldPosition(particle);
      out.push_back({p.x, p.y, p.z, particle.size, c.r, c.g, c.b, c.a});
      // Depth along the view axis, not distance to the eye: seen from the origin along +z, (3, 0,
      // 4) has depth 4, not 5.
      depth.push_back(Vector3::Dot(p - eye, axis));
    }
  }
  std::vector<size_t> order(out.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indices so that depth[i] keeps matching out[i]. Equal depths stay in collection order:
  // depths 2, 5, 2 give the order 1, 0, 2.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return depth[a] > depth[b]; });
  std::vector<ParticleSprite> sorted;
  sorted.reserve(out.size());
  for (size_t i : order) sorted.push_back(out[i]);
  out.swap(sorted);
}

bool ParticlePass::Init(std::string* error) {
  program_ =
      GlProgram::Build("particle", shaders::kParticleVertex, shaders::kParticleFragment, error);
  if (!program_) return false;
  vao_ = MakeVertexArray();
  buffer_ = MakeBuffer();
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  constexpr GLsizei stride = sizeof(ParticleSprite);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
  // Steps once per sprite, not per vertex; the four corners come from gl_VertexID.
  glVertexAttribDivisor(0, 1);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(4 * sizeof(float)));
  glVertexAttribDivisor(1, 1);
  glBindVertexArray(0);
  return true;
}

void ParticlePass::Release() {
  vao_.reset();
  buffer_.reset();
  program_ = GlProgram();
}

void ParticlePass::Draw(const std::vector<ParticleSprite>& sprites, const Matrix4x4& viewProjection,
                        const Vector3& cameraRight, const Vector3& cameraUp) {
  if (sprites.empty()) return;
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sprites.size() * sizeof(ParticleSprite)),
               sprites.data(), GL_STREAM_DRAW);
  program_.Use();
  program_.Set("uViewProjection", viewProjection);
  program_.Set("uCameraRight", cameraRight);
  program_.Set("uCameraUp", cameraUp);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(sprites.size()));
  glDisable(GL_BLEND);
  // glClear obeys the depth mask, so leaving it off would stop the next depth clear from working.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}
