// The help screen: the standard form, the form the level uses (slope-intercept at level 1,
// point-slope at levels 2 and 3), and one worked example. The framed formulas are boxes of the
// problem-box frame attribute.
#include <string>

#include "topics/topic44/parts.h"

namespace topic44 {
namespace {

// A formula boxed by blank emphasized rows above and below it.
TextLines boxed(int row, int col, const std::string& formula) {
  // As long as the formula, so the three rows form an even block: " ax + by = c " at row 2, column
  // 18 fills columns 18 to 30 of rows 2 to 4.
  const std::string blank(formula.size(), ' ');
  return {{row, col, blank, Ink::frame}, {row + 1, col, formula, Ink::frame}, {row + 2, col, blank, Ink::frame}};
}

// Appended to all three texts, which therefore end on the same row, 29, and can share one row
// count in help(). A text must leave rows 26 to 29 free.
const TextLines closing = {
    {26, 1, "You can find more examples in your"},
    {27, 1, "textbook."},
    {29, 33, "end..."},
};

// Each label stands level with the blank top row of its box, one row above the formula. The
// example multiplies y = (2/3)x + 5 by 3 to get 3y = 2x + 15, then moves 2x to the left.
TextLines slope_intercept_help() {
  return TextLines{{2, 1, "Standard Form:"}} + boxed(2, 18, " ax + by = c ") +
         TextLines{{6, 1, "Slope-Intercept Form:"}} + boxed(6, 25, " y = mx + b ") +
         TextLines{
             {10, 1, "where m is a slope and b is"},
             {11, 1, "a y-intercept."},
             {14, 33, "more..."},
             {16, 1, "For example, find the equation of"},
             {17, 1, "the line that has a slope of 2/3"},
             {18, 1, "and y-intercept of 5."},
             {20, 2, "y = (2/3)x + 5"},
             {20, 17, " slope-intercept form ", Ink::frame},
             {22, 2, "3y = 2x + 15"},
             {22, 17, " multiplying by 3 ", Ink::frame},
             {24, 2, "-2x + 3y = 15"},
             {24, 17, " standard form ", Ink::frame},
         } +
         closing;
}

// Same rows as the level 1 text. The example can be checked with its point: (2,-4) in -3x + 5y
// gives -6 - 20 = -26.
TextLines slope_point_help() {
  return TextLines{{2, 1, "Standard Form:"}} + boxed(2, 18, " ax + by = c ") +
         TextLines{{6, 1, "Point-Slope Form:"}} + boxed(6, 20, " y - a = m(x - b) ") +
         TextLines{
             {10, 1, "where m is a slope and (a,b)"},
             {12, 1, "is a point."},
             {14, 33, "more..."},
             {16, 1, "For example, find the equation of"},
             {17, 1, "the line that has a slope of 3/5"},
             {18, 1, "and containing the point (2,-4)."},
             {20, 1, "y + 4 = (3/5)(x - 2)"},
             {20, 22, " point-slope form ", Ink::frame},
             {22, 1, "5y + 20 = 3x - 6"},
             {22, 22, " multiplying by 5 ", Ink::frame},
             {24, 1, "-3x + 5y = -26"},
             {24, 22, " standard form ", Ink::frame},
         } +
         closing;
}

// The slope is worked out first, as a stacked fraction over rows 10 to 12; its spacing is part of
// the strings, so the three must move together. Both points fit the result: -x + 5y is 3 + 20 = 23
// and -2 + 25 = 23.
TextLines two_points_help() {
  return TextLines{{1, 1, "Standard Form:"}} + boxed(1, 18, " ax + by = c ") +
         TextLines{
             {5, 1, "For example, find the equation of"},
             {6, 1, "the line containing (-3,4) and (2,5)."},
             {8, 1, "Since two points are known, the slope"},
             {9, 1, "can be found."},
             {10, 10, "       5 - 4       1"},
             {11, 10, "m  =  \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4  =  \xC4"},
             {12, 10, "      2 - (-3)     5"},
             {14, 33, "more..."},
             {16, 1, "Now the point-slope form can be used."},
             {18, 1, "y - 4 = (1/5)(x + 3)"},
             {18, 22, " point-slope form ", Ink::frame},
             {20, 3, "5y - 20 = x + 3"},
             {20, 21, " multiplying by 5 ", Ink::frame},
             {22, 4, "-x + 5y = 23"},
             {22, 21, " standard form ", Ink::frame},
         } +
         closing;
}

}  // namespace

TextLines help_lines(int level) {
  if (level <= 1) return slope_intercept_help();
  return level == 2 ? slope_point_help() : two_points_help();
}

// The texts are built for all levels at once, in level order. Window rows 5 to 21 leave 15 inside
// a frame, so "more..." on row 14 closes the first page and "end..." on row 29 the second.
HelpText help() {
  return {
      .window = {5, 36, 21, 77},
      .rows = kHelpRows,
      .page = kHelpPage,
      .texts = {help_lines(1), help_lines(2), help_lines(3)},
  };
}

}  // namespace topic44
