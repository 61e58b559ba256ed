// topic62 tests that draw into windows.
#pragma once

#include "factoring_fixture.h"
#include "tests/support/text_area_test.h"
#include "topics/topic62/topic62.h"

class WindowTest : public TextAreaTest<FactoringTest> {
 protected:
  int draw_solution() { return TextAreaTest::draw_solution(topic62_module(), 8, 12); }
};
