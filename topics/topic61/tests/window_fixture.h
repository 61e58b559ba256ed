// Topic61 tests that draw into windows.
#pragma once

#include "root_fixture.h"
#include "tests/support/text_area_test.h"
#include "topics/topic61/topic61.h"

// Draws solutions through topic61's own module and compares the text area with the expected items.
class WindowTest : public TextAreaTest<RootTest> {
 protected:
  // The base call is qualified because this method hides the inherited name.
  int draw_solution() { return TextAreaTest::draw_solution(topic61_module(), 8, 12); }
  void expect_text_area(const std::vector<Item>& items) { expect_rows(items, true); }
};
