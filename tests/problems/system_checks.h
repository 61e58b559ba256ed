// What the checks of the systems programs (topic52, topic53, topic54) know: an exact solver of
// two linear equations, and readers of the texts the programs show, each strict about the form
// the text promises.
#pragma once

#include <optional>
#include <string>

#include "tests/problems/problem_walk.h"
#include "tests/problems/rational.h"

namespace checks {

enum class SystemKind { unique, dependent, inconsistent };

struct Equation {
  char first = 0, second = 0;  // the two letters
  int a = 0, b = 0, c = 0;
};

struct SystemSolution {
  SystemKind kind = SystemKind::unique;
  Rational x, y;  // for a unique solution
};

// Gaussian elimination over the rationals.
SystemSolution solve(const Equation& e1, const Equation& e2);

// "  2x - 3y = 5", "   x +  y = -4", " -9x - 9y = -15": the first letter in column 3, the sign
// of the second term in column 5, the second letter in column 8, " = " from column 9, and a
// coefficient of magnitude 1 shown as no digit.
std::optional<Equation> read_equation(const std::string& text, std::string* error);
// "%d" exactly: an optional '-', no leading zeros, no "-0".
std::optional<int> read_integer(const std::string& text);
// "%d" read from `pos` up to the first character that cannot continue it (with `sign_allowed`,
// a leading '-'); `pos` moves past it.
std::optional<int> take_integer(const std::string& text, size_t& pos, bool sign_allowed);
// `expected` at `pos`, which moves past it.
bool take(const std::string& text, size_t& pos, const std::string& expected);
// "%d" or "%d/%d" reduced, denominator at least 2, the sign in the numerator.
std::optional<Rational> read_fraction(const std::string& text);

// The judges of the table.
Verdict judge_topic53(const Problem& problem, int level);  // also topic52
Verdict judge_topic54(const Problem& problem, int level);

}  // namespace checks
