// Topic54 tests that draw into windows.
#pragma once

#include "cramer_fixture.h"
#include "tests/support/text_area_test.h"
#include "topics/topic54/topic54.h"

class WindowTest : public TextAreaTest<CramerTest> {
 protected:
  // Draws through the module, so a problem must be posed first; the base version's result is
  // handed back unchanged.
  int draw_solution() { return TextAreaTest::draw_solution(topic54_module(), 9, 11); }
  void expect_text_area(const std::vector<Item>& items) { expect_rows(items, true); }
};
