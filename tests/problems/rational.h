// Exact fractions for the checks: a value is kept reduced, with a positive denominator.
#pragma once

#include <cstdint>
#include <numeric>
#include <string>

// Each constructor call restores one form, so equality can compare the members directly: 6/-8
// becomes -6/8 and then -3/4, and zero becomes 0/1 because gcd(0, d) is d.
struct Rational {
  int64_t num = 0;
  int64_t den = 1;

  Rational(int64_t n = 0, int64_t d = 1) : num(n), den(d) {
    if (den < 0) num = -num, den = -den;
    int64_t g = std::gcd(num, den);
    if (g > 1) num /= g, den /= g;
  }
  // Products are formed before the reduction, so they must fit in 64 bits.
  friend Rational operator+(Rational a, Rational b) { return {a.num * b.den + b.num * a.den, a.den * b.den}; }
  friend Rational operator-(Rational a, Rational b) { return {a.num * b.den - b.num * a.den, a.den * b.den}; }
  friend Rational operator*(Rational a, Rational b) { return {a.num * b.num, a.den * b.den}; }
  // The divisor must not be zero; callers test zero() first.
  friend Rational operator/(Rational a, Rational b) { return {a.num * b.den, a.den * b.num}; }
  friend bool operator==(Rational a, Rational b) { return a.num == b.num && a.den == b.den; }
  bool zero() const { return num == 0; }
  std::string text() const { return std::to_string(num) + (den == 1 ? "" : "/" + std::to_string(den)); }
};
