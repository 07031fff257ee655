#pragma once

#include <cstdint>

// Every number the program reads, passes or computes: 32 bits, signed, on
// every host, whatever the width of its long.
using Quantite = std::int32_t;
