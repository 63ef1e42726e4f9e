#pragma once

#include <cstddef>

/// Allocations made through operator new by the whole program so far (Allocations.cpp counts them), so
/// that a benchmark can show what its measured work allocates.
std::size_t allocationsSoFar();
