// Topic53 tests that draw into the solution window.
#pragma once

#include "system_fixture.h"
#include "tests/support/text_area_test.h"
#include "topics/topic53/topic53.h"

class WindowTest : public TextAreaTest<SystemsTest> {
 protected:
  int draw_solution() { return TextAreaTest::draw_solution(topic53_module(), 7, 13); }
};
