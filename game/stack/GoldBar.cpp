/*
 * Runs the collection of a gold bar: Launch credits the item and notifies listeners at once, while
 * the model's flight plays on afterwards as a tween sequence. GetStackItem is a second way into
 * the same launch.
 */
#include "game/stack/GoldBar.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/economy/GoldBarPoopUp.h"
#include "game/stack/StackItem.h"

namespace {
constexpr float kShrinkDuration = 0.2f;  // seconds of the model's final scale to zero
}

void GoldBar::OnStart() { _camera = Camera::main(); }

void GoldBar::Launch() {
  if (_isLaunch) return;
  // Set before anything is notified, so a handler that calls Launch again returns at once.
  _isLaunch = true;

  if (ParticleSystem* beam = beamPS.get()) beam->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  // A bar launched before its first frame has not looked for the camera yet.
  if (!_camera) _camera = Camera::main();
  Transform* model = _model.get();
  if (model) {
    model->gameObject().SetActive(true);
    // Under the camera, the local targets below are camera-relative, so the bar keeps its place on
    // screen while the camera moves.
    if (Camera* camera = _camera.get()) model->SetParent(&camera->transform(), true);
  }

  if (StackItem* item = _stackItem.get()) {
    if (BoxCollider* collider = item->GetCollider()) collider->SetEnabled(true);
    item->PickUpGold(false);
  }

  PickUpped.Invoke();
  if (GoldBarPoopUp* popUp = GoldBarPoopUp::Get()) popUp->Open();

  // A bar without a model has still been credited and announced; only the flight is skipped.
  if (!model) return;
  Ref<Transform> flying = model;
  // Joined steps run together, the others in turn. With delays of 0.1 and 0.5 and durations of 0.4
  // and 0.3, the model is hidden after 0.1 + 0.4 + 0.5 + 0.3 + 0.2 = 1.5 seconds.
  Tweens::Sequence()
      .AppendInterval(cameraTransitionDelay)
      .Append(DoLocalMove(*model, cameraPosition, cameraTransitionDuration))
      .Join(DoLocalRotate(*model, cameraRotation, cameraTransitionDuration))
      .AppendInterval(cameraOffsetDelay)
      .Append(DoLocalMove(*model, cameraPosition + cameraPositionOffset, cameraOffsetDuration))
      .Append(DoScale(*model, Vector3::zero, kShrinkDuration))
      .AppendCallback([flying] {
        if (Transform* landed = flying.get()) landed->gameObject().SetActive(false);
      })
      .SetTarget(*model);
}

void GoldBar::GetStackItem(InteractableItemBase* /*itemBase*/) { Launch(); }

void GoldBar::ToggleBeamVFX(bool value) {
  ParticleSystem* beam = beamPS.get();
  if (!beam) return;
  if (value) {
    beam->Play();
  } else {
    beam->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  }
}

void GoldBar::SetPosition(const Vector3& value) { transform().SetPosition(value); }

void GoldBar::ResetSelf() {
  transform().SetParent(nullptr, true);
  transform().SetLocalRotation(Quaternion::identity);
}
