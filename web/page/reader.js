// The screen for screen readers: the terminal's text as plain lines (frames and shading left
// out), and, once the program has finished drawing after a key, a polite announcement of what
// changed: the rows whose text changed, or the row that a moved highlight now marks.
import { ROWS, COLS } from './layout.js';

// Box drawing and block elements (frames, shadows, shading) say nothing when read aloud.
const DRAWING = /[\u2500-\u259f]/g;
const QUIET_MS = 150;
// More changed rows than this is a new screen: it is read whole.
const NEW_SCREEN_ROWS = 8;

export function readable(text) {
  return text.replace(DRAWING, ' ').replace(/\s+/g, ' ').trim();
}

function snapshot(term) {
  const buffer = term.buffer.active;
  const rows = [];
  const cell = buffer.getNullCell();
  for (let r = 0; r < ROWS; r++) {
    const line = buffer.getLine(buffer.viewportY + r);
    const backgrounds = [];
    for (let c = 0; c < COLS; c++) {
      line?.getCell(c, cell);
      backgrounds.push(line ? `${cell.getBgColorMode()}:${cell.getBgColor()}:${cell.isInverse()}` : '');
    }
    rows.push({ text: readable(line ? line.translateToString(true) : ''), backgrounds });
  }
  return rows;
}

// A row marks a choice when the cells whose colour changed now differ from the same cells of
// the rows above and below (a bar across a list), not when they have taken on their
// neighbours' colour (the bar has left).
function standsOut(rows, r, before) {
  const above = rows[r - 1], below = rows[r + 1];
  if (!above || !below) return false;
  let changed = 0, apart = 0;
  for (let c = 0; c < COLS; c++) {
    const now = rows[r].backgrounds[c];
    if (now === before.backgrounds[c]) continue;
    changed++;
    if (now !== above.backgrounds[c] && now !== below.backgrounds[c]) apart++;
  }
  return changed > 0 && apart * 2 > changed;
}

export class ScreenReaderView {
  constructor(term, region, lines, news) {
    this.term = term;
    this.region = region;
    this.lines = lines;
    this.news = news;
    this.rows = null;
    this.chosen = -1;
    this.timer = 0;
    this.on = false;
    term.onWriteParsed(() => this.soon());
  }

  enable(on) {
    this.on = on;
    this.region.hidden = !on;
    clearTimeout(this.timer);
    if (on) {
      this.rows = null;
      this.soon();
    }
  }

  soon() {
    if (!this.on) return;
    clearTimeout(this.timer);
    this.timer = setTimeout(() => this.update(), QUIET_MS);
  }

  update() {
    const rows = snapshot(this.term);
    const before = this.rows;
    this.rows = rows;
    const said = [];
    const changed = before ? rows.filter((row, r) => row.text !== before[r].text && row.text) : rows;
    if (!before || changed.length > NEW_SCREEN_ROWS) {
      this.chosen = -1;
      for (const row of rows) if (row.text) said.push(row.text);
    } else {
      for (let r = 0; r < ROWS; r++) {
        if (rows[r].text === before[r].text && rows[r].text && standsOut(rows, r, before[r])) {
          this.chosen = r;
          said.push('Chosen: ' + rows[r].text);
        }
      }
      for (const row of changed) said.push(row.text);
    }
    this.showLines(rows);
    if (said.length) this.news.textContent = said.join('\n');
  }

  showLines(rows) {
    const shown = [];
    rows.forEach((row, r) => {
      if (!row.text) return;
      const p = document.createElement('p');
      p.textContent = (r === this.chosen ? 'Chosen: ' : '') + row.text;
      shown.push(p);
    });
    this.lines.replaceChildren(...shown);
  }
}
