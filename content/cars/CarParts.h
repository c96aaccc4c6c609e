#pragma once
// Building blocks of the crusher car models: primitive meshes and the moving parts made of them.
// Every builder creates its objects under `parent` (local coordinates) and returns what the car's
// components need to reference.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

class MeshRenderer;
class ParticleSystem;
enum class PrimitiveType;

namespace Ovek_Framework {
class Ovek_Rotator;
}

namespace cars::parts {

// A mesh at a local position, rotation (Euler degrees) and scale, in a lit colour.
MeshRenderer& Part(GameObject& parent, const std::string& name, PrimitiveType mesh, const Vector3& position,
                   const Vector3& scale, const Color& colour, const Vector3& euler = Vector3::zero);

// A saw: a disc in the car's y-z plane spinning about its local x, with two teeth on its rim so the
// spin shows. `blades` receives the renderers that the blade tint colours.
Ovek_Framework::Ovek_Rotator& Saw(GameObject& parent, const std::string& name, const Vector3& position, float radius,
                                  std::vector<MeshRenderer*>& blades);

// A crusher drum across the car (its axis along x) spinning about x, with `teeth` cubes around it.
// The element object itself keeps unit scale, so the pop-in scale tween works on it.
struct Drum {
  GameObject* element = nullptr;
  Ovek_Framework::Ovek_Rotator* spinner = nullptr;
};
Drum CrusherDrum(GameObject& parent, const std::string& name, float width, float radius, int teeth,
                 const Color& colour);

// Wheels on both sides at the given z positions; their transforms are appended to `wheels`.
void WheelPairs(GameObject& parent, float halfTrack, float radius, const std::vector<float>& zs,
                std::vector<Transform*>& wheels);

// Grey smoke around the saws while the blades are tinted (played and stopped by the tint).
ParticleSystem& BladeSmoke(GameObject& parent, const Vector3& position);

}  // namespace cars::parts
