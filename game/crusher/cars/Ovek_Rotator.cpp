/*
 * Multiplying by frame time keeps the turning rate independent of the frame rate; a changed speed
 * applies from the next update.
 */
#include "game/crusher/cars/Ovek_Rotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Ovek_Framework {

void Ovek_Rotator::OnCreate() {
  rotationValue = rotateBetweenValues ? rotationVectorData.GetRandomValue() : rotationVector;
}

void Ovek_Rotator::OnUpdate() {
  transform().Rotate(rotationValue * (rotationSpeed * Time::deltaTime()), Space::Self);
}

}  // namespace Ovek_Framework
