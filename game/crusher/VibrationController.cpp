/*
 * Passes the one strength that plays to the engine's haptics.
 */
#include "game/crusher/VibrationController.h"

#include "engine/core/Engine.h"
#include "engine/services/Haptics.h"

void VibrationController::VibrateMedium() { engine().haptics().LightImpact(); }
