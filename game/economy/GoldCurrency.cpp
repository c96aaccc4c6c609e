/*
 * Reads the saved count at creation, then shows it, and overrides the steps that write the count
 * to the label and the prefs.
 */
#include "game/economy/GoldCurrency.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/framework/tools/PlayerPrefsWrapper.h"

using Ovek_Framework::Tools::PlayerPrefsWrapper;

void GoldCurrency::OnCreate() {
  if (!_instance) _instance = this;
  _currency = PlayerPrefsWrapper::GetInt(PREFS_KEY);
  UpdateView();
}

void GoldCurrency::UpdateView() {
  if (Text* label = _count.get()) label->SetText(std::to_string(_currency));
}

void GoldCurrency::SaveValue() { PlayerPrefsWrapper::SetInt(PREFS_KEY, _currency); }
