/*
 * Keeps the count within the int32 range by calculating in 64 bits before storing. Add and
 * Decrement both end in Changed, while the subclass supplies the view, the saving and the reaction
 * to new multipliers.
 */
#include "game/economy/Currency.h"

#include <algorithm>
#include <limits>

namespace {
constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

int64_t ScaleSum(const std::vector<int32_t>& scales) {
  int64_t sum = 0;
  for (int32_t scale : scales) sum += scale;
  // An empty list sums to 0 and counts as 1, leaving amounts unscaled; multipliers 2 and 3 give 5,
  // not 6.
  return sum == 0 ? 1 : sum;
}
}  // namespace

void Currency::SetValue(int32_t value) {
  _currency = value;
  UpdateView();
}

void Currency::Changed() {
  UpdateView();
  // Saving comes before the event, so SaveValue has already run when listeners are called.
  SaveValue();
  OnAddCurrencyEvent.Raise();
}

void Currency::Add(int32_t count, bool isScale) {
  // Wide arithmetic: a product or sum that leaves the int32 range is refused, not wrapped.
  const int64_t scaled = isScale ? int64_t{count} * ScaleSum(scales) : int64_t{count};
  if (scaled < kMin || scaled > kMax) return;
  const int64_t sum = int64_t{_currency} + scaled;
  // A refused sum returns before Changed, so nothing is saved or announced either.
  if (sum < kMin || sum > kMax) return;
  _currency = static_cast<int32_t>(sum);
  Changed();
}

void Currency::Decrement(int32_t count) {
  // Clamps where Add refuses: 30 minus 50 stores 0, and the result is still saved and announced.
  _currency = static_cast<int32_t>(std::clamp(int64_t{_currency} - count, int64_t{0}, kMax));
  Changed();
}

bool Currency::TryAddScale(int32_t scale) {
  const bool added = std::find(scales.begin(), scales.end(), scale) == scales.end();
  if (added) scales.push_back(scale);
  ScaleChanged();
  return added;
}

void Currency::RemoveScale(int32_t scale) {
  auto it = std::find(scales.begin(), scales.end(), scale);
  if (it != scales.end()) scales.erase(it);
}

void Currency::ClearScale() {
  scales.clear();
  ScaleChanged();
}

int32_t Currency::ScaleCurrency() const {
  return static_cast<int32_t>(std::clamp(ScaleSum(scales), kMin, kMax));
}
