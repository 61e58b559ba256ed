// A text longer than its window, shown a page at a time and moved by a line or a page.
#include "graphics/graphics.h"
#include "platform/keycodes.h"

namespace {

// Text rows in the window, less the two taken by the frame band: 224 pixels at 14 a row give 16 -
// 2 = 14.
int page_height(const GraphRect& rect) { return (rect.y2 - rect.y1 + 1) / gr_screen.ch - 2; }

// Line n of the table at its row less the first shown row.
void draw_line(const GraphRect& rect, std::span<const GraphTextLine> lines, int n, const PageState& s) {
  const GraphTextLine& line = lines[static_cast<size_t>(n)];
  gr_text(line.mode, rect, line.column, static_cast<int16_t>(line.row - s.first_row), line.text, 2);
}

int line_count(std::span<const GraphTextLine> lines) { return static_cast<int>(lines.size()); }

// The text area inside the frame band.
GraphRect text_area(const GraphRect& rect) {
  const int cw = gr_screen.cw, ch = gr_screen.ch;
  return GraphRect{static_cast<int16_t>(rect.x1 + cw), static_cast<int16_t>(rect.y1 + ch),
                   static_cast<int16_t>(rect.x2 - cw - 1), static_cast<int16_t>(rect.y2 - ch)};
}

}  // namespace

// Needs the table sorted by row, as both loops stop at the first row past their bound. It does not
// clear old text; gr_page_key erases the area before calling it.
void gr_show_page(const GraphRect& rect, int16_t page, std::span<const GraphTextLine> lines, PageState& s) {
  const int p = page_height(rect);
  s.page = page;
  s.first_row = static_cast<int16_t>(p * page);
  s.last_row = static_cast<int16_t>(p * (page + 1) - 1);
  int i = 0;
  while (i < line_count(lines) && lines[static_cast<size_t>(i)].row < s.first_row) ++i;
  s.first_line = static_cast<int16_t>(i);
  // On a page without lines last_line stays one below first_line, so last_line + 1 is still the
  // next line to come into view.
  s.last_line = static_cast<int16_t>(i - 1);
  for (int n = i; n < line_count(lines) && lines[static_cast<size_t>(n)].row <= s.last_row; ++n) {
    draw_line(rect, lines, n, s);
    s.last_line = static_cast<int16_t>(n);
  }
}

bool gr_page_key(const GraphRect& rect, int key, std::span<const GraphTextLine> lines, PageState& s,
                 int16_t pages) {
  // Used as a divisor below, so the window must be taller than its two frame rows.
  const int p = page_height(rect);
  const int ch = gr_screen.ch;
  const bool at_top = s.first_row == 0;
  const bool at_bottom = s.last_row == pages * p - 1;
  auto row_of = [&](int n) { return lines[static_cast<size_t>(n)].row; };
  auto exists = [&](int n) { return n >= 0 && n < line_count(lines); };
  switch (key) {
    case key::kUp:
      if (at_top) break;
      --s.first_row;
      --s.last_row;
      s.page = static_cast<int16_t>(s.first_row / p);
      // At most one line is dropped per key press, which relies on the table having no two lines
      // on the same row.
      if (exists(s.last_line) && s.last_row < row_of(s.last_line)) --s.last_line;
      gd_scroll_rect(text_area(rect), 0, static_cast<int16_t>(ch));
      // When the shown rows hold no line, first_line points past them; the row test keeps that
      // line from being drawn below the text area.
      if (exists(s.first_line) && row_of(s.first_line) <= s.last_row) draw_line(rect, lines, s.first_line, s);
      // The line above is drawn only if its row is the one just uncovered; a gap in the table
      // leaves that row blank.
      if (exists(s.first_line - 1) && row_of(s.first_line - 1) == s.first_row) {
        --s.first_line;
        draw_line(rect, lines, s.first_line, s);
      }
      return true;
    case key::kDown:
      if (at_bottom) break;
      ++s.first_row;
      ++s.last_row;
      s.page = static_cast<int16_t>(s.first_row / p);
      if (exists(s.first_line) && row_of(s.first_line) < s.first_row) ++s.first_line;
      gd_scroll_rect(text_area(rect), 0, static_cast<int16_t>(-ch));
      // The next line comes into view only once its row is the last shown one.
      if (exists(s.last_line + 1) && row_of(s.last_line + 1) == s.last_row) {
        ++s.last_line;
        draw_line(rect, lines, s.last_line, s);
      }
      return true;
    case key::kPgUp:
      if (at_top) break;
      gd_erase_rect(text_area(rect));
      // With 14 rows a page, first row 20 is inside page 1 and goes back to row 14, while first
      // row 14 goes to page 0.
      gr_show_page(rect, static_cast<int16_t>(s.first_row % p != 0 ? s.page : s.page - 1), lines, s);
      return true;
    case key::kPgDn:
      if (at_bottom) break;
      gd_erase_rect(text_area(rect));
      gr_show_page(rect, static_cast<int16_t>(s.page + 1), lines, s);
      return true;
    default:
      return false;
  }
  // Reached only by the breaks above, at an end of the text. The key still counts as handled, and
  // neither the state nor the window has changed.
  gr_beep();
  return true;
}
