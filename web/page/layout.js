// Sizes the 80 x 25 terminal to the room it has, and puts the panel (key bar and switches) below
// or beside it, wherever the terminal comes out larger.
export const ROWS = 25;
export const COLS = 80;

function screenBox(term) {
  return term.element.querySelector('.xterm-screen').getBoundingClientRect();
}

// Cell height over cell width: fixed by the font, whatever its size.
export function cellRatio(term) {
  const box = screenBox(term);
  return (box.height / ROWS) / (box.width / COLS);
}

// The widest cell (CSS pixels) with which the grid fits in `room`.
function roomyCell(room, ratio) {
  return Math.max(0, Math.min(room.width / COLS, room.height / (ROWS * ratio)));
}

function roomOf(host) {
  return { width: host.clientWidth, height: host.clientHeight };
}

// The terminal's cell size in CSS pixels, for the browser test's record.
export function cellSize(term) {
  const box = screenBox(term);
  return { width: box.width / COLS, height: box.height / ROWS, fontSize: term.options.fontSize };
}

// The glyphs' width for a font size of one pixel, measured as the terminal measures it.
function glyphWidth(term) {
  const context = new OffscreenCanvas(1, 1).getContext('2d');
  context.font = `100px ${term.options.fontFamily}`;
  return context.measureText('W').width / 100;
}

// The largest font with which the grid fits in `host`. The terminal makes each cell a whole
// number of device pixels (the glyph's width rounded down), so the font is chosen just past the
// size at which the cell becomes that wide: the largest letters for that cell.
export function fitTerminal(term, host) {
  const dpr = window.devicePixelRatio || 1;
  const room = roomOf(host);
  const perPixel = glyphWidth(term) * dpr;
  for (let cell = Math.floor(roomyCell(room, cellRatio(term)) * dpr + 1e-3) + 1; cell >= 2; cell--) {
    term.options.fontSize = Math.round(((cell + 0.05) / perPixel) * 1000) / 1000;
    const box = screenBox(term);
    if (box.width <= room.width + 0.5 && box.height <= room.height + 0.5) return;
  }
}

// Below the terminal on a tall screen, beside it on a wide one: whichever leaves the larger cell.
export function placePanel(app, host, ratio) {
  let best = null;
  for (const side of [false, true]) {
    app.classList.toggle('side', side);
    const cell = roomyCell(roomOf(host), ratio);
    if (!best || cell > best.cell + 0.01) best = { side, cell };
  }
  app.classList.toggle('side', best.side);
}

// A phone held upright can show 80 columns only in tiny letters.
export function upright() {
  return window.innerHeight > window.innerWidth * 1.2 && window.innerWidth / COLS < 7;
}
