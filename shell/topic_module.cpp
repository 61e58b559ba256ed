/*
 * Works out the rows and columns at which a topic's texts go, and gathers a worked solution's
 * lines while keeping count of the rows they need.
 */
#include <algorithm>

#include "shell/shell.h"

TextLines operator+(TextLines first, const TextLines& more) {
  // Exactly what both hold: the texts are kept all session, and insert alone may double them.
  first.reserve(first.size() + more.size());
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

Place ChoicePlaces::of(int p, int n) const {
  const int last = static_cast<int>(texts.size()) - 1;
  // Past the last listed place the rows run on in its column: with two places, the second at row
  // 1, n = 3 gives row 1 + 3 - 1 = 3. The list needs at least one place.
  const Place offset = n <= last ? texts[n] : Place{texts[last].row + n - last, texts[last].col};
  return Place{first_row + p * rows_per_choice + offset.row, offset.col};
}

TextLines three_line_explanation(int row, int col) {
  return {{row, col, "This is one of your problems."},
          {row + 1, col, "You can see the solution in"},
          {row + 2, col, "the window below."}};
}

void SolutionText::put(int row, int col, std::string text, Ink ink) {
  // Lines may come in any order, since the height follows the lowest row used.
  rows_ = std::max(rows_, row + 1);
  lines_.push_back({row, col, std::move(text), ink});
}

void SolutionText::put(const TextLines& lines) {
  for (const TextLine& line : lines) put(line.row, line.col, line.text, line.ink);
}

Place problem_line_place(const TopicModule& module, Place first, int n) {
  const auto& offsets = module.problem_line_offsets;
  const Place offset = n < static_cast<int>(offsets.size()) ? offsets[n] : Place{n, 0};
  return Place{first.row + offset.row, first.col + offset.col};
}
