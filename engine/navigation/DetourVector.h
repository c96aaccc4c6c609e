#pragma once
// Conversions between Vector3 and Detour's float[3]. Both use the same axes (x right, y up, z
// forward), so positions pass through unchanged.

#include "engine/math/Vector3.h"

struct DetourVector {
  float v[3];
  explicit DetourVector(const Vector3& p) : v{p.x, p.y, p.z} {}
  operator const float*() const { return v; }
  operator float*() { return v; }
};

inline Vector3 FromDetour(const float* v) { return {v[0], v[1], v[2]}; }
