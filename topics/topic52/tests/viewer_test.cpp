// The shell's viewers paging topic52's texts: where the solution window stands and what the
// last page of the help shows.
#include <gtest/gtest.h>

#include <string>

#include "addition_fixture.h"
#include "shell/viewers.h"

namespace {

using namespace topic52;

class AdditionViewers : public AdditionScreenTest {
 protected:
  void SetUp() override {
    AdditionScreenTest::SetUp();
    install_topic(&topic52_module());
  }
};

TEST_F(AdditionViewers, SolutionPagesTwelveRowsFromRowEight) {
  pose(0, 1, 2, 1, -1, -3, -4, 2);
  // The frame spans screen rows 8 and 21; text rows show on screen rows 9..20 from column 4.
  uint8_t top_left = 0, bottom_left = 0;
  std::string first_page[2], second_page_last;
  backend.set_before_key([&](int keys_read) {
    if (keys_read == 0) {
      top_left = backend.cell(8, 3).ch;
      bottom_left = backend.cell(21, 3).ch;
      first_page[0] = backend.text(11, 4, 40);
      first_page[1] = backend.text(20, 4, 67);
    }
    if (keys_read == 1) second_page_last = backend.text(20, 4, 67);
  });
  backend.push_keys({key::kPgDn, key::kEsc});
  show_solution_screen(0);
  EXPECT_EQ(top_left, 0xC9);
  EXPECT_EQ(bottom_left, 0xC8);
  EXPECT_EQ(first_page[0], "     Steps 1 and 2. Let us eliminate y: ");
  EXPECT_EQ(first_page[1], std::string(60, ' ') + "more...");   // text row 11
  EXPECT_EQ(second_page_last, std::string(60, ' ') + "more...");  // text row 23
}

TEST_F(AdditionViewers, HelpEndShowsTheLastPage) {
  session.level = 2;
  std::string last_row;
  backend.set_before_key([&](int keys_read) {
    if (keys_read == 1) last_row = backend.text(16, 29, 46);
  });
  backend.push_keys({key::kEnd, key::kEsc});
  help_viewer();
  EXPECT_EQ(last_row, std::string(38, ' ') + "end...  ");
}

}  // namespace
