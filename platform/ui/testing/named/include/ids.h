// Ids shared with code: the bundle reads the constants and passes over the rest.
#pragma once

#include <cstdint>

inline constexpr int kOpenCommand = 3;  // "&Open"
inline constexpr int kQuitCommand = 0x10;
constexpr int kLeaveCommand = kQuitCommand;  // a second name for the same id
inline constexpr int kDoubled = 3 * 2;
int NotAConstant();
