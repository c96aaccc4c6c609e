#pragma once
// CracksConfig: crack-spread settings shared by blocks.

struct CracksConfig {
  float emptyValue = 0.0f;              // threshold of an intact block
  float fullValue = 1.0f;               // threshold at full progress
  float fillDeviationAmplitute = 0.1f;  // half-width of the random deviation of each target
  float spreadDuration = 0.25f;         // seconds of one spread transition

  float EmptyValue() const { return emptyValue; }
  float FullValue() const { return fullValue; }
  float FillDeviationAmplitute() const { return fillDeviationAmplitute; }
  float SpreadDuration() const { return spreadDuration; }
};
