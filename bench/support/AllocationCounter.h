#pragma once
// Counts heap allocations of the whole benchmark program (the global operator new is replaced in
// AllocationCounter.cpp), so a benchmark can report allocations per iteration.

long AllocationCount();
