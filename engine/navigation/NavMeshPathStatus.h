#pragma once
// How far a planned path gets.

enum class NavMeshPathStatus {
  Complete,  // reaches the requested point
  Partial,   // ends at the reachable point nearest to it
  Invalid,   // no path
};
