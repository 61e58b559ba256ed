// The worked solutions: the slope and intercept put into the slope-intercept form (kind 0), the
// slope and point into the point-slope form (kind 1), or the slope found from two points and
// put into the point-slope form with the first one (kind 2); then the denominator is cleared.
#include <cstdlib>
#include <string>

#include "shell/arith.h"
#include "topics/topic44/parts.h"
#include "topics/topic44/problems.h"

namespace topic44 {
namespace {

const std::string kBar = "\xC4";
std::string bar(int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += kBar;
  return s;
}

std::string answer_of(int k) {
  const Problem& problem = problem_set.problems[k];
  return problem.choices[problem.correct_choice][0];
}

TextLines slope_intercept(int a, int b, int c, const std::string& answer) {
  return {
      {1, 5, format("Substituting %d/%d for m, %d for b in the slope-intercept form,", a, b, c)},
      {2, 5, "we obtain"},
      {3, 20, format("y = (%d/%d)x %c %d", a, b, sign_char(c), std::abs(c))},
      {5, 20, format("%dy = %dx %c %d", b, a, sign_char(b * c), std::abs(b * c))},
      {5, 40, format(" multiplying by %d ", b), Ink::frame},
      {7, 5, " Answer:  " + answer + " ", Ink::frame},
      {9, 5, "See also examples in your textbook."},
      {11, 60, "end..."},
  };
}

// y - py = (n/d)(x - px) and the same times d, the point-slope steps of kinds 1 and 2.
struct PointSlope {
  int point_x, point_y, num, den;
};
TextLine point_slope_line(int row, const PointSlope& s) {
  return {row, 20,
          format("y %c %d = (%d/%d)(x %c %d)", sign_char(-s.point_y), std::abs(s.point_y), s.num, s.den,
                 sign_char(-s.point_x), std::abs(s.point_x))};
}
TextLine cleared_line(int row, int col, const PointSlope& s) {
  const int left = s.den * s.point_y, right = s.num * s.point_x;
  return {row, col,
          format("%dy %c %d = %dx %c %d", s.den, sign_char(-left), std::abs(left), s.num, sign_char(-right),
                 std::abs(right))};
}

TextLines slope_point(int a, int b, int c, int d, const std::string& answer) {
  const PointSlope s{c, d, a, b};
  return {
      {1, 5, "Substituting the slope and coordinates of the point in"},
      {2, 5, "the point-slope form, we obtain"},
      point_slope_line(4, s),
      cleared_line(6, 20, s),
      {6, 43, format(" multiplying by %d ", b), Ink::frame},
      {8, 5, " Answer:  " + answer + " ", Ink::frame},
      {10, 5, "See also examples in your textbook."},
      {11, 60, "end..."},
  };
}

// Two points: the slope is already reduced, with its denominator positive.
TextLines two_points(int x1, int y1, int x2, int y2, const std::string& answer) {
  const int dy = y2 - y1, dx = x2 - x1;
  const PointSlope s{x1, y1, dy, dx};
  return {
      {1, 5, "Since two points are known, the slope can be found"},
      {3, 10, format("      (%2d) - (%2d)     %2d", y2, y1, dy)},
      {4, 10, "m  =  " + bar(11) + "  =  " + bar(3)},
      {5, 10, format("      (%2d) - (%2d)     %2d", x2, x1, dx)},
      {7, 5, "Substituting the slope and coordinates of the first point in"},
      {8, 5, "the point-slope form, we obtain"},
      point_slope_line(10, s),
      {11, 60, "more..."},
      // Further left than at kind 1: with two-digit products the line would run into the note.
      cleared_line(14, 10, s),
      {14, 43, format(" multiplying by %d ", dx), Ink::frame},
      {16, 5, " Answer:  " + answer + " ", Ink::frame},
      {20, 5, "See also examples in your textbook."},
      {23, 60, "end..."},
  };
}

}  // namespace

TextLines solution_lines(int k) {
  const LineProblem& s = line_problems[k];
  const auto& p = s.params;
  const std::string answer = answer_of(k);
  switch (s.kind) {
    case kSlopeIntercept:
      return slope_intercept(p[0], p[1], p[2], answer);
    case kSlopePoint:
      return slope_point(p[0], p[1], p[2], p[3], answer);
    default:
      return two_points(p[0], p[1], p[2], p[3], answer);
  }
}

void write_solution(int k, SolutionText& out) { out.put(solution_lines(k)); }

}  // namespace topic44
