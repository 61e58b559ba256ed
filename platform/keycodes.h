// KeyCode values by the PC rule: a plain key is its character code, an extended key is
// 256 + its PC keyboard scan code.
#pragma once

namespace key {

inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kF1 = 315;
inline constexpr int kF2 = 316;
inline constexpr int kF10 = 324;
inline constexpr int kHome = 327;
inline constexpr int kUp = 328;
inline constexpr int kPgUp = 329;
inline constexpr int kLeft = 331;
inline constexpr int kRight = 333;
inline constexpr int kEnd = 335;
inline constexpr int kDown = 336;
inline constexpr int kPgDn = 337;
inline constexpr int kIns = 338;
inline constexpr int kDel = 339;
inline constexpr int kF11 = 389;
inline constexpr int kF12 = 390;
// A key the PC keyboard does not have (a non-Latin character, a mouse event): 256 + scan code 0.
inline constexpr int kUnknown = 256;

// A character typed that code page 437 has no place for (\u0141, an emoji): this base plus its
// Unicode code point, so that a prompt can name it. A prompt that wants PC keys takes it as a key
// that means nothing, as it does kUnknown.
inline constexpr int kUnshowableBase = 0x1000000;
constexpr int unshowable(char32_t code_point) { return kUnshowableBase + static_cast<int>(code_point); }
constexpr bool is_unshowable(int k) { return k >= kUnshowableBase; }

constexpr int function_key(int n) { return n <= 10 ? kF1 + n - 1 : (n == 11 ? kF11 : kF12); }

}  // namespace key
