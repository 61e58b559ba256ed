// Topic44 tests that draw into windows.
#pragma once

#include "line_fixture.h"
#include "tests/support/text_area_test.h"
#include "topics/topic44/topic44.h"

class WindowTest : public TextAreaTest<LineTest> {
 protected:
  // Returns the height of the solution text in rows: 12 for one page, 24 for the two-point
  // problems.
  int draw_solution() { return TextAreaTest::draw_solution(topic44_module(), 8, 12); }
  void expect_text_area(const std::vector<Item>& items) { expect_rows(items, true); }
};
