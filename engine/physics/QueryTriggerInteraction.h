#pragma once
// Whether a physics query reports trigger colliders.

enum class QueryTriggerInteraction {
  UseGlobal,  // as Physics::queriesHitTriggers() says (true unless changed)
  Ignore,
  Collide,
};
