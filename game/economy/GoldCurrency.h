#pragma once
// GoldCurrency: the number of gold items collected and not yet processed by the thresher, saved
// under "count_gold_item" and shown in a label.

#include <string_view>

#include "engine/core/Ref.h"
#include "game/economy/Currency.h"

class Text;

class GoldCurrency : public Currency {
 public:
  static constexpr std::string_view PREFS_KEY = "count_gold_item";

  Ref<Text> _count;  // the label (scene setting)

  // The first live one created; none when there is none.
  static GoldCurrency* Instance() { return _instance.get(); }

 protected:
  void OnCreate() override;
  void UpdateView() override;
  void SaveValue() override;
  void ScaleChanged() override {}

 private:
  static inline Ref<GoldCurrency> _instance;
};
