// The letters the quadratic-equation programs name their variable with; a set takes three in a
// row from a random offset, wrapping after r. The ordered-pair program names its two
// variables with it too.
#pragma once

#include <array>

inline constexpr std::array<char, 9> variable_letters = {'x', 'y', 'z', 'u', 'v', 'w', 's', 't', 'r'};

// The letter of problem i of a set that starts at `offset` (0..8).
inline char variable_letter(int offset, int i) { return variable_letters[(offset + i) % 9]; }
