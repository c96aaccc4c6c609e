/*
 * Applies changes to an object's own state and hands their life-cycle effects to the engine.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

GameObject::GameObject(Engine& engine, std::string name, int scene)
    : engine_(&engine), name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  engine_->OnActivityChanged(*this);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Debug::LogError("layer " + std::to_string(layer) + " is outside 0..31; " + name_ + " keeps layer " +
                    std::to_string(layer_));
    return;
  }
  // Setting the same layer again isn't counted, so caches needn't refresh.
  if (layer != layer_) ++layerChangeCount_;
  layer_ = layer;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Owner and list entry come first, because OnComponentAdded reads gameObject_ and may run
  // OnCreate at once.
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  engine_->OnComponentAdded(c);
}
