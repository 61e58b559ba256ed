/*
 * Draws repeatable pseudo-random numbers from one 16-bit seed and formats fractions and text.
 * reseed_random takes the seed from read_clock, and each draw goes through random_unit, which
 * advances it, so the number and order of draws decide what follows. Both fraction formatters
 * share reduce, which rests on gcd.
 */
#include "shell/arith.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

uint16_t seed = 1;

namespace {
ClockFunction g_clock = nullptr;
}

void set_clock(ClockFunction clock) { g_clock = clock; }
std::time_t read_clock() { return g_clock ? g_clock() : std::time(nullptr); }

void reseed_random() {
  auto r = static_cast<uint16_t>(static_cast<uint32_t>(read_clock()) % 10000u);
  // The seed must be odd: odd times odd stays odd in 16 bits, so it never reaches 0, where it
  // would stick. 1234 becomes 1235.
  if (r % 2 == 0) r += 1;
  seed = r;
}

float random_unit() {
  seed = static_cast<uint16_t>(static_cast<uint32_t>(seed) * 15625u);
  return static_cast<float>(seed / 65536.0);
}

int16_t random_int(int16_t lo, int16_t hi) {
  double u = random_unit();
  // For 1 to 6, u = 0.5 gives 0.5 * 6 + 1 = 4; u stays below 1, so hi + 1 is not reached.
  return static_cast<int16_t>(u * (hi - lo + 1) + lo);  // truncates toward zero
}

int16_t random_signed(int16_t lo, int16_t hi) {
  int16_t s = random_int(0, 1);
  int16_t m = random_int(lo, hi);
  return s == 1 ? m : static_cast<int16_t>(-m);
}

char sign_char(int v) { return v < 0 ? '-' : '+'; }
char sign_or_space(int v) { return v < 0 ? '-' : ' '; }

int16_t gcd(int a, int b) {
  a = std::abs(a);
  b = std::abs(b);
  while (b != 0) {
    int t = a % b;
    a = b;
    b = t;
  }
  return static_cast<int16_t>(a);
}

namespace {
struct Reduced {
  int n, d;
};
// d must not be 0. For 6/-4, g is 2 and s is -1, giving -3 over 2; 0/5 gives 0 over 1.
Reduced reduce(int n, int d) {
  int g = gcd(n, d);
  int s = d / std::abs(d);
  return {(n / g) * s, std::abs(d) / g};
}
}  // namespace

std::string format_fraction(int n, int d) {
  Reduced r = reduce(n, d);
  return r.d == 1 ? format("%d", r.n) : format("%d/%d", r.n, r.d);
}

std::string format_fraction_letter(char letter, int n, int d) {
  Reduced r = reduce(n, d);
  return r.d == 1 ? format("%2c = %d", letter, r.n) : format("%2c = %d/%d", letter, r.n, r.d);
}

std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  char buf[256];
  int n = std::vsnprintf(buf, sizeof buf, fmt, args);
  va_end(args);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, n);
  std::string big(n, '\0');
  // The first pass used up args, so they are started again for a text of 256 bytes or more.
  va_start(args, fmt);
  std::vsnprintf(big.data(), big.size() + 1, fmt, args);
  va_end(args);
  return big;
}
