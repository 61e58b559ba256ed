// What the page says to the server, parsed without the network; the server's texts.
#include "web/session_protocol.h"

#include <gtest/gtest.h>

namespace {

using web::parse_page_message;

// Each row is parsed on its own and must give the alternative its `kind` names. The rows pin the
// upper bounds from both sides: 200 rows and 400 columns pass, 201 or 401 make the message
// unknown, as do zero rows, signs, doubled blanks and numbers too large for an int.
TEST(SessionProtocol, PageMessages) {
  struct Case {
    const char* text;
    char kind;  // 's'tart, 'r'esize, '?' unknown
    int rows, cols;
    // Compared for 's' rows only. Exactly one blank ends the column count, so "start 25 80  lead"
    // gives " lead" with its own blank kept.
    const char* code;
  } cases[] = {
      {"start 25 80", 's', 25, 80, ""},
      {"start 25 80 algebra7", 's', 25, 80, "algebra7"},
      {"start 25 80 blue sky", 's', 25, 80, "blue sky"},  // the code is the rest, blanks and all
      {"start 25 80  lead", 's', 25, 80, " lead"},
      {"start 200 400", 's', 200, 400, ""},
      {"resize 30 100", 'r', 30, 100, ""},
      {"start 25 80 ", '?', 0, 0, ""},  // an empty code
      {"start 0 80", '?', 0, 0, ""},
      {"start 201 80", '?', 0, 0, ""},
      {"start 25 401", '?', 0, 0, ""},
      {"start 99999999999 80", '?', 0, 0, ""},
      {"start -25 80", '?', 0, 0, ""},
      {"start +25 80", '?', 0, 0, ""},
      {"start 25x 80", '?', 0, 0, ""},
      {"start 25  80", '?', 0, 0, ""},
      {"start 25", '?', 0, 0, ""},
      {"start", '?', 0, 0, ""},
      {"Start 25 80", '?', 0, 0, ""},
      {"resize 30 100 x", '?', 0, 0, ""},
      {"resize 30", '?', 0, 0, ""},
      {"", '?', 0, 0, ""},
      {"hello", '?', 0, 0, ""},
  };
  for (const Case& c : cases) {
    // Adds the message text to a failure, since the checks below are the same lines for every row.
    // A failed ASSERT leaves the test, and the later rows are then not tried.
    SCOPED_TRACE(c.text);
    web::PageMessage m = parse_page_message(c.text);
    if (c.kind == 's') {
      auto* start = std::get_if<web::StartMessage>(&m);
      ASSERT_NE(start, nullptr);
      EXPECT_EQ(start->rows, c.rows);
      EXPECT_EQ(start->cols, c.cols);
      EXPECT_EQ(start->code, c.code);
    } else if (c.kind == 'r') {
      auto* resize = std::get_if<web::ResizeMessage>(&m);
      ASSERT_NE(resize, nullptr);
      EXPECT_EQ(resize->rows, c.rows);
      EXPECT_EQ(resize->cols, c.cols);
    } else {
      // A bad message is an ordinary result, not an exception, and its numbers are not looked at.
      EXPECT_TRUE(std::holds_alternative<web::UnknownMessage>(m));
    }
  }
}

TEST(SessionProtocol, TextsCountInTheSingularAndThePlural) {
  using namespace std::chrono_literals;
  EXPECT_EQ(web::says::class_full(1),
            "The class is full: 1 student is working now. Please try again in a few minutes.");
  EXPECT_EQ(web::says::class_full(200),
            "The class is full: 200 students are working now. Please try again in a few minutes.");
  EXPECT_EQ(web::says::idle(1min), "The session ended after 1 minute without a key. Your place is saved: start again to go on.");
  // Less than a minute still reads as 1 minute, never as 0.
  EXPECT_EQ(web::says::idle(5s), "The session ended after 1 minute without a key. Your place is saved: start again to go on.");
  EXPECT_EQ(web::says::idle(30min), "The session ended after 30 minutes without a key. Your place is saved: start again to go on.");
  // The comma is part of the search: "wait 1 second" alone would also be found in "wait 1
  // seconds".
  EXPECT_NE(web::says::wait_for_code(1s).find("wait 1 second,"), std::string::npos);
  EXPECT_NE(web::says::wait_for_code(64s).find("wait 64 seconds,"), std::string::npos);
  // Long waits are told in minutes, 900 / 60 = 15, while 64 seconds above is still given in
  // seconds.
  EXPECT_NE(web::says::wait_for_code(900s).find("wait 15 minutes,"), std::string::npos);
  // The page asks for the code again when an error mentions it.
  EXPECT_NE(web::says::wait_for_code(1s).find("class code"), std::string::npos);
  EXPECT_NE(std::string(web::says::kWrongCode).find("class code"), std::string::npos);
}

}  // namespace
