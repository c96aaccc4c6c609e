#pragma once
// QuarryLevelColourConfig: a colour table for quarry levels, one QuarryLevelData row per level
// (a data asset shared by the quarry builders).

#include <cstddef>
#include <vector>

#include "engine/math/Color.h"

struct QuarryLevelData {
  Color levelColour = Color::white;
  bool usePrimaryBlock = true;  // show the block's primary model rather than the secondary one
  Color droppedGemColour = Color::white;
  Color emissionColour = Color::clear;

  // Hue of droppedGemColour in the HSV model, 0..1.
  float DroppedGemColourHValue() const;
};

class QuarryLevelColourConfig {
 public:
  std::vector<QuarryLevelData> quarryLevelDatas;

  const std::vector<QuarryLevelData>& GetData() const { return quarryLevelDatas; }
  // Row `index`; none outside the table.
  const QuarryLevelData* GetLevelData(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= quarryLevelDatas.size()) return nullptr;
    return &quarryLevelDatas[static_cast<size_t>(index)];
  }
};
