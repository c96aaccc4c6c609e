#include "game/framework/ui/WorldUIObjectBase.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Ovek_Framework {

void WorldUIObjectBase::OnCreate() {
  rt = dynamic_cast<RectTransform*>(&transform());
  initialScale = transform().localScale();
  mainCamera = Camera::main();
}

void WorldUIObjectBase::SetPosition(const Vector3& worldPosition) {
  // Pooled elements are often made before the scene's camera; look again when there was none.
  if (!mainCamera) mainCamera = Camera::main();
  if (!mainCamera) return;
  const Vector3 screen = mainCamera->WorldToScreenPoint(worldPosition);
  transform().SetPosition(Vector3(screen.x + worldPositionOffset.x, screen.y + worldPositionOffset.y, 0.0f));
}

void WorldUIObjectBase::ToggleSelfScale(bool value) {
  transform().SetLocalScale(value ? initialScale : Vector3::zero);
}

}  // namespace Ovek_Framework
