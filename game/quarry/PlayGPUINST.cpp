/*
 * Hands the object's own mesh renderer an empty property block at creation, if it has one.
 */
#include "game/quarry/PlayGPUINST.h"

#include "engine/core/GameObject.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"

void PlayGPUINST::OnCreate() {
  if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) renderer->SetPropertyBlock(MaterialPropertyBlock());
}
