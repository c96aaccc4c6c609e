#pragma once
// Marks the scene object that cash popups fly to; carries no behaviour.

#include "engine/core/Behaviour.h"

class GoldPopupTarget : public Behaviour {};
