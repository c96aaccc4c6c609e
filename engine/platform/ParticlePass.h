#pragma once
// ParticlePass: every live particle as a round, camera-facing quad of its colour and size, blended
// back to front after the scene's meshes (depth tested, not written).

#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/platform/gl/GlHandle.h"
#include "engine/platform/gl/GlProgram.h"

class Camera;
class RenderRegistry;

struct ParticleSprite {
  float x, y, z, size;
  float r, g, b, a;
};

// The sprites of every live particle the camera's layers show, farthest first.
void CollectParticleSprites(const RenderRegistry& registry, const Camera& camera,
                            std::vector<ParticleSprite>& out);

class ParticlePass {
 public:
  bool Init(std::string* error);
  void Release();
  void Draw(const std::vector<ParticleSprite>& sprites, const Matrix4x4& viewProjection,
            const Vector3& cameraRight, const Vector3& cameraUp);

 private:
  GlProgram program_;
  GlVertexArray vao_;
  GlBuffer buffer_;
};
