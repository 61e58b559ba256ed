// The help screen: what a solution of an equation in two variables is, with an example in
// integers (level 1) or fractions (level 2); at level 3 how to complete an ordered pair.
#include <vector>

#include "shell/text_lines.h"
#include "textwin/textwin.h"
#include "topics/topic41/topic41_parts.h"

namespace topic41 {
namespace {

// Shared by levels 1 and 2, so it must be written together with one example, which fills the
// second page between the two markers.
const std::vector<TextLine> definition = {
    {1, 1, "An ordered pair of numbers (m,n) is a solution"},
    {3, 1, "of an equation  ax + by = c ,if a substitution"},
    {5, 1, "x = m  and  y = n  satisfies this equation."},
    {7, 40, "more..."},
    {15, 41, "end..."},
};

const std::vector<TextLine> integer_example = {
    {9, 4, "For example,  (2,-5)  is a solution of"},
    {11, 4, "the equation  -3x + 2y = -16  since"},
    {13, 4, "-3(2) + 2(-5) = -16  is true."},
};

const std::vector<TextLine> fraction_example = {
    {9, 2, "For example,  (-2/3,-1/2)  is a solution of"},
    {11, 2, "the equation  -3x + 2y = 1  since"},
    {13, 2, "-3(-2/3) + 2(-1/2) = 1  is true."},
};

// Stands alone at level 3, carrying its own page markers; a line added below row 23 would need a
// larger help_height.
const std::vector<TextLine> completing_a_pair = {
    {0, 1, "When a number is given for one of the"},
    {2, 1, "variables, substitute this number into"},
    {4, 1, "the equation for that variable, and then"},
    {6, 1, "solve for the other variable."},
    {7, 40, "more..."},
    {9, 1, "For example, let us complete  (-2/3,   )"},
    {11, 1, "for  -3x + 2y = 1 :"},
    {13, 2, "-3(-2/3) + 2y = 1"},
    {13, 23, " substituting x = -2/3 ", Look::rev},
    {15, 40, "more..."},
    {17, 2, "2 + 2y = 1"},
    {17, 18, " simplifying ", Look::rev},
    {19, 4, "2y = -1"},
    {19, 18, " addition property ", Look::rev},
    {21, 4, "y = -1/2"},
    {21, 18, " multiplication property ", Look::rev},
    {23, 41, "end..."},
};

}  // namespace

// Gives 24 rows at level 3 and 16 for any other value; the last text row must stay below this, as
// 23 and 15 do.
int help_height(int level) { return level == 3 ? 3 * kHelpPage : 2 * kHelpPage; }

// Creates the window, writes the level's text into it, then scrolls; the returned handle refers to
// a window still open.
HelpWindow open_help_text(int level) {
  const int height = help_height(level);
  // The text area is taller than the 8 rows inside the frame, so later pages are reached by
  // scrolling.
  const int handle = win_open(12, 27, 21, 76, " Help Screen ", 0x2002, height, 48, 10, ' ');
  if (level == 3) {
    write_text_lines(handle, completing_a_pair);
  } else {
    write_text_lines(handle, definition);
    // Any level besides 2 and 3 gets the integer example.
    write_text_lines(handle, level == 2 ? fraction_example : integer_example);
  }
  // Scrolls by the whole text height, not one page, so the distance covers every page written.
  win_scroll(handle, kScrollUp, height);
  return HelpWindow{handle, kHelpPage, height};
}

}  // namespace topic41
