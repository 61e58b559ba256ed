// The help screen: the square root property, boxed, for every level, then a worked example of
// the level's equation form. The bars here are fixed strings placed by hand.
#include <string>

#include "topics/topic61/parts.h"

namespace topic61 {
namespace {

// The literals are split after codes such as \xFB because a hex escape takes in the hex digits
// that follow it: with the a directly behind, both would be read as one escape. The underscores
// stand one row above, over the column after the root sign.
const TextLines square_root_property = {
    {1, 1, "For any nonnegative number a,"},
    {3, 1, "                      _          _ ", Ink::reverse},
    {4, 1, " if x\xFD = a, then x = \xFB" "a or x = -\xFB" "a ", Ink::reverse},
    {5, 1, std::string(35, ' '), Ink::reverse},
    {7, 1, "or"},
    {7, 13, "       _ ", Ink::reverse},
    {8, 13, " x = \xF1\xFB" "a ", Ink::reverse},
    {9, 13, "         ", Ink::reverse},
    {11, 1, "An equation x\xFD = a has no solution,"},
    {12, 1, "if a is a negative number."},
    {14, 28, "more..."},
};

// 75 = 25·3, so √75 becomes 5√3. The rows start at 16, below the last row of the property, 14.
const TextLines level1_example = {
    {16, 1, "For example:"},
    {16, 16, "x\xFD = 75"},
    {17, 5, "      __     ____      _"},
    {18, 5, "x = \xF1\xFB" "75 = \xF1\xFB" "25\xFA" "3 = \xF1" "5\xFB" "3"},
    {20, 1, "Answer:   { 5\xFB" "3 , -5\xFB" "3 }"},
    {22, 0, " Do not forget to simplify radicals. ", Ink::reverse},
    {24, 1, "Equation  x\xFD = -12  has no solution"},
    {26, 1, "since -12 is a negative number."},
    {29, 30, "end..."},
};

// 80 = 16·5 gives ±4√5, and adding 3 to both sides leaves x = 3 ± 4√5.
const TextLines level2_example = {
    {16, 1, "For example:"},
    {16, 16, "(x - 3)\xFD = 80"},
    {17, 13, "__     ____      _ "},
    {18, 3, "x - 3 = \xF1\xFB" "80 = \xF1\xFB" "16\xFA" "5 = \xF1" "4\xFB" "5"},
    {19, 21, "_"},
    {20, 11, "x = 3 \xF1 4\xFB" "5"},
    {23, 1, "Equation  (x + 2)\xFD = -15  has no"},
    {25, 1, "solution since -15 < 0."},
    {29, 31, "end..."},
};

// The fraction bar begins at column 15, after the four characters of "x = " from column 11, right
// under the first character of the numerator.
const TextLines level3_example = {
    {16, 1, "For example:  (2x + 5)\xFD = 12"},
    {17, 17, "__      _"},
    {18, 6, "2x + 5 = \xF1\xFB" "12 = \xF1" "2\xFB" "3"},
    {19, 22, "_"},
    {20, 10, "2x = -5 \xF1 2\xFB" "3"},
    {21, 22, "_"},
    {22, 15, "-5 \xF1 2\xFB" "3"},
    {23, 11, "x = \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"},
    {24, 18, "2"},
    {29, 30, "end..."},
};

}  // namespace

HelpText help() {
  // One text per level, in level order; the 30 rows make two pages of 15.
  return {
      .window = {5, 38, 21, 76},
      .rows = kHelpRows,
      .cols = 37,
      .page = kHelpPage,
      .texts = {square_root_property + level1_example, square_root_property + level2_example,
                square_root_property + level3_example},
  };
}

}  // namespace topic61
