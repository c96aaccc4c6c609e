#pragma once
// MeshPass: draws a MeshDrawList with the mesh program — opaque groups, then the sorted
// transparent ones blended over them.

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/platform/InstanceStream.h"
#include "engine/platform/MeshCache.h"
#include "engine/platform/MeshDrawList.h"
#include "engine/platform/gl/GlProgram.h"

struct SceneLighting {
  Vector3 direction{0.3f, -0.8f, 0.5f};  // the way the light travels
  Color color = Color::white;            // times intensity
  Color ambientSky{0.40f, 0.43f, 0.50f, 1.0f};
  Color ambientGround{0.24f, 0.23f, 0.21f, 1.0f};
  int shadowMode = 0;  // 0 none, 1 hard, 2 soft
  Matrix4x4 shadowMatrix = Matrix4x4::identity;
  float shadowNormalOffset = 0.0f;
  GLuint shadowTexture = 0;
  int shadowResolution = 1;
};

class MeshPass {
 public:
  bool Init(std::string* error);
  void Release();

  void Draw(const MeshDrawList& list, const Matrix4x4& viewProjection,
            const Vector3& cameraPosition, const SceneLighting& lighting, MeshCache& meshes,
            const InstanceStream& instances);

 private:
  void DrawGroups(const std::vector<MeshDrawGroup>& groups, MeshCache& meshes,
                  const InstanceStream& instances);

  GlProgram program_;
};
