#pragma once
// The --autoplay driver: the content's autopilot plays through the stick and the buttons.

#include <memory>

#include "app/PlayerDriver.h"

class Engine;

std::unique_ptr<PlayerDriver> MakeAutopilot(Engine& engine);
