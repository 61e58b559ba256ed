// The text each mistake of the shared systems' table makes of problem i (the substitution and
// addition programs), rebuilt from the coefficients: the wrong values come from
// S = a1·b2 + a2·b1, worked out here again.
#pragma once

#include "tests/problems/mistake_rebuild.h"
#include "topics/shared/systems.h"

inline RebuiltMistakes rebuild_system_mistakes(int i, int) {
  const SystemProblem& s = systems[i];
  const int a1 = s.coefficients[0][0], b1 = s.coefficients[0][1], c1 = s.coefficients[0][2];
  const int a2 = s.coefficients[1][0], b2 = s.coefficients[1][1], c2 = s.coefficients[1][2];
  const int S = a1 * b2 + a2 * b1, Sx = c1 * b2 + c2 * b1, Sy = a1 * c2 + a2 * c1;
  const int Dx = c1 * b2 - c2 * b1, Dy = a1 * c2 - a2 * c1;
  const char* L = pair_letters(s.pair_index);
  auto values = [&](int x, int y) { return joined_choice({format_value(L[0], x, S), format_value(L[1], y, S)}); };
  const std::set<std::string> any_values = {values(Sx, Dy), values(-Dx, Sy), values(Sx, -Dy), values(Dx, Sy)};
  const std::string dependent = joined_choice({" dependent", " system "});
  const std::string inconsistent = joined_choice({" inconsistent", " system "});
  return {{"plus-for-minus-x", {values(Sx, Dy)}},
          {"plus-for-minus-y-x-sign", {values(-Dx, Sy)}},
          {"plus-for-minus-x-y-sign", {values(Sx, -Dy)}},
          {"plus-for-minus-y", {values(Dx, Sy)}},
          {"dependent-for-unique", {dependent}},
          {"inconsistent-for-unique", {inconsistent}},
          {"values-for-dependent", any_values},
          {"inconsistent-for-dependent", {inconsistent}},
          {"values-for-inconsistent", any_values},
          {"dependent-for-inconsistent", {dependent}}};
}
