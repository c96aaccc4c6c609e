/*
 * Forwards a component's queries to its game object, so gameObject_ must be set first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }
const std::string& Component::name() const { return gameObject_->name(); }
