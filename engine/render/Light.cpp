/*
 * Lists the light in the engine's RenderRegistry while enabled and takes its direction from its
 * transform.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderRegistry.h"

Vector3 Light::direction() const { return transform().forward(); }

void Light::OnEnable() { engine().System<RenderRegistry>().Add(*this); }

void Light::OnDisable() { engine().System<RenderRegistry>().Remove(*this); }
