// topic63 tests that draw into windows.
#pragma once

#include "square_fixture.h"
#include "tests/support/text_area_test.h"
#include "topics/topic63/topic63.h"

class WindowTest : public TextAreaTest<SquareTest> {
 protected:
  int draw_solution() { return TextAreaTest::draw_solution(topic63_module(), 8, 12); }
};
