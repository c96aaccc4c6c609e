/*
 * Destruction clears the shared token's flag, so whoever still holds it reads dead.
 */
#include "engine/core/Object.h"

namespace {
uint64_t nextInstanceId = 1;
}

Object::Object() : token_(std::make_shared<LifeToken>()), instanceId_(nextInstanceId++) {}

Object::~Object() { token_->alive = false; }
