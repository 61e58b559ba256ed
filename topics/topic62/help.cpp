// The help screen: the two steps of the method and the Zero Product Property, then one worked
// example for the level.
#include "topics/topic62/parts.h"

namespace topic62 {
namespace {

// Shared by all three levels. Counted from 0, rows 0 to 10 fill the first page and row 21 is the
// last of the 22, so "more..." and "end..." must move if the page or row count changes. The
// literal is split after \xFA because b is a hex digit and would be read into the escape.
const TextLines method = {
    {1, 2, "Step 1. Factor the left side completely."},
    {3, 2, "Step 2. Use the Zero Product Property,"},
    {4, 10, "and set each factor equal to 0."},
    {6, 11, "Zero Product Property:"},
    {8, 6, " If a\xFA" "b = 0, then a = 0 or b = 0. ", Ink::reverse},
    {10, 38, "more..."},
    {21, 38, "end..."},
};

// Ordered by level, 1 to 3. The rows stay within 12 to 20, between the two markers of method. In
// the last, 2*5 + (-3)*3 = 1 gives the middle term.
const TextLines examples[3] = {
    {
        {12, 1, "For example:     12x\xFD + 30x = 0"},
        {14, 1, "Step 1.     12x\xFD + 30x = 6x(2x + 5)"},
        {16, 1, "Step 2.     6x = 0        2x + 5 = 0"},
        {18, 14, "x = 0         x = -5/2"},
        {20, 7, "Answer:"},
        {20, 19, " x = 0, x = -5/2 ", Ink::reverse},
    },
    {
        {12, 2, "For example:    x\xFD + 5x + 6 = 0"},
        {14, 2, "Step 1.   x\xFD + 5x + 6 = (x + 2)\xFA(x + 3)"},
        {16, 2, "Step 2.     x + 2 = 0       x + 3 = 0"},
        {18, 16, "x = -2          x = -3"},
        {20, 4, "Answer:"},
        {20, 15, " x = -2, x = -3 ", Ink::reverse},
    },
    {
        {12, 1, "For example:   6x\xFD + x - 15 = 0"},
        {14, 1, "Step 1.   6x\xFD + x - 15 = (2x - 3)\xFA(3x + 5)"},
        {16, 1, "Step 2.     2x - 3 = 0       3x + 5 = 0"},
        {18, 14, "x = 3/2          x = -5/3"},
        {20, 3, "Answer:"},
        {20, 13, " x = 3/2, x = -5/3 ", Ink::reverse},
    },
};

}  // namespace

// Each level's text is the common method followed by its own example.
HelpText help() {
  return {
      .window = {5, 31, 17, 77},
      .rows = kHelpRows,
      .cols = 44,
      .page = kHelpPage,
      .texts = {method + examples[0], method + examples[1], method + examples[2]},
  };
}

}  // namespace topic62
