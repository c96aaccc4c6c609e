#pragma once
// Small scene pieces that many tests need: a screen-space canvas and a main camera. Header-only, so
// only test programs that link the UI and render modules pull them in.

#include "engine/core/Engine.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// A root canvas; under it, world space is screen pixels.
inline RectTransform& BuildScreenCanvas(Engine& engine, const char* name = "Canvas") {
  GameObject& canvas = engine.CreateObjectWith<RectTransform>(name);
  canvas.AddComponent<Canvas>();
  return static_cast<RectTransform&>(canvas.transform());
}

// A camera tagged as the main camera, at `position`, looking down +Z.
inline Camera& BuildMainCamera(Engine& engine, const Vector3& position) {
  GameObject& cam = engine.CreateObject("Camera");
  cam.SetTag(Camera::kMainCameraTag);
  cam.transform().SetPosition(position);
  return cam.AddComponent<Camera>();
}
