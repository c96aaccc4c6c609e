#pragma once
// Player: marks the player's own vehicle.

#include "engine/core/Behaviour.h"

class Player : public Behaviour {};
