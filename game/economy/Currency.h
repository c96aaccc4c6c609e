#pragma once
// Currency: a saved counter with a view of its own. Add and Decrement change the count, update the
// view, save it and raise OnAddCurrencyEvent; setting Value only updates the view.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class Currency : public Behaviour {
 public:
  Event<> OnAddCurrencyEvent;

  int32_t Value() const { return _currency; }
  // Stores the value and updates the view; nothing is saved or announced.
  void SetValue(int32_t value);

  // With isScale, `count` is first multiplied by ScaleCurrency. A sum past the int32 range is
  // refused: nothing changes.
  void Add(int32_t count, bool isScale);
  // Never below 0.
  void Decrement(int32_t count);

  // Appends `scale` unless it is already listed; true when appended.
  bool TryAddScale(int32_t scale);
  void RemoveScale(int32_t scale);
  void ClearScale();
  // The sum of the multipliers, 1 when that is 0 (saturated at the int32 range).
  int32_t ScaleCurrency() const;
  void UpdateScaleView() {}

 protected:
  virtual void UpdateView() = 0;
  virtual void SaveValue() = 0;
  virtual void ScaleChanged() = 0;

  int32_t _currency = 0;
  std::vector<int32_t> scales;

 private:
  void Changed();
};
