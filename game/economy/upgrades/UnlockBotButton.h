#pragma once
// UnlockBotButton: a plain button that announces HelperBotUnlocked on the bus when clicked.

#include "engine/core/Behaviour.h"

class UnlockBotButton : public Behaviour {
 protected:
  // Listens to the button on the same object.
  void OnCreate() override;

 private:
  void OnClick();
};
