// The clock-seeded random generator and the small arithmetic and formatting helpers that the
// topic generators share. The generator is specified bit for bit: problem sets follow from it.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The clock, read in one place so tests (and the fixed-clock setting) can pin it.
using ClockFunction = std::time_t (*)();
void set_clock(ClockFunction clock);  // nullptr restores the real clock
std::time_t read_clock();

extern uint16_t seed;

void reseed_random();
float random_unit();
int16_t random_int(int16_t lo, int16_t hi);
int16_t random_signed(int16_t lo, int16_t hi);

char sign_char(int v);
char sign_or_space(int v);
int16_t gcd(int a, int b);

// n/d in lowest terms with the sign in the numerator: "%d" or "%d/%d".
std::string format_fraction(int n, int d);
// The same with a variable letter: "%2c = %d" or "%2c = %d/%d".
std::string format_fraction_letter(char letter, int n, int d);
// printf into a std::string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
