// Topic41 tests that draw into windows.
#pragma once

#include "pair_fixture.h"
#include "tests/support/text_area_test.h"
#include "topics/topic41/topic41.h"
#include "topics/topic41/topic41_parts.h"

// Supplies topic41's module, top row and row count, so a test states only the lines it expects
// from a pose made beforehand.
class WindowTest : public TextAreaTest<PairTest> {
 protected:
  int draw_solution() {
    return TextAreaTest::draw_solution(topic41_module(), topic41::kSolutionTop, topic41::kSolutionRows);
  }
  void expect_text_area(const std::vector<Item>& items) { expect_rows(items, true); }
};
