#pragma once
// PlayGPUINST: on a block model; gives the mesh renderer on its object a fresh, empty property
// block on creation, so the block draws with per-instance overrides only.

#include "engine/core/Behaviour.h"

class PlayGPUINST : public Behaviour {
 protected:
  void OnCreate() override;
};
