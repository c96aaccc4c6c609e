#pragma once
// An upgrade table: row index = stat level. Each row holds the stat's value at that level and the
// price of the next level; the last row's price is -1 (shown as "MAX").

#include <vector>

struct UpgradeData {
  float data = 0.0f;
  float price = 0.0f;
};

struct UpgradeValueStorage {
  std::vector<UpgradeData> elements;
};
