#pragma once
// MaxPopup: the world-anchored "stack full" popup over a crusher car; template of its pool.

#include "game/framework/ui/WorldUIObjectBase.h"

class MaxPopup : public Ovek_Framework::WorldUIObjectBase {};
