#include "engine/services/Haptics.h"

#include <limits>

#include "engine/services/Log.h"

namespace {

// A counter that stops at its maximum instead of overflowing.
void CountOne(int& counter)
{
    if (counter < std::numeric_limits<int>::max()) ++counter;
}

}  // namespace

void Haptics::LightImpact()
{
    CountOne(lightImpactCount_);
    log_.Debug("haptics: light impact");
}

void Device::Vibrate()
{
    CountOne(vibrateCount_);
    log_.Debug("device: vibrate");
}
