#pragma once
// BotRosterBase: what the upgrade buttons need to know of the scene's helper-bot roster. The
// roster component derives from it; a scene without one has no bot.

#include <cstdint>

#include "engine/core/Behaviour.h"

class BotRosterBase : public Behaviour {
 public:
  // The bot-quantity level the roster works with; at most 0 means no bot is in play.
  virtual int32_t GetBotCount() = 0;
};
