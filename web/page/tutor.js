// The class menu in the browser: a terminal of 80 x 25 cells, scaled to the window, connected to
// the server's session over a WebSocket (protocol in web/server.h), with a key bar for touch
// screens and a plain-text view for screen readers.
import { ROWS, COLS, cellRatio, cellSize, fitTerminal, placePanel, upright } from './layout.js';
import { KeyBar } from './keybar.js';
import { ScreenReaderView } from './reader.js';

// The sixteen colours of the PC, in the order of the terminal's colour numbers.
const THEME = {
  background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa',
  black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
  blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
  brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
  brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
};
const ALT_HINT_MS = 12000;

const $ = (id) => document.getElementById(id);
const app = $('app');
const stage = $('stage');
const screen = $('screen');
const panel = $('panel');
const form = $('code-form');
const codeInput = $('code');
const keysSwitch = $('keys-switch');
const readerSwitch = $('reader-switch');

// Settings kept in the browser; a browser that keeps nothing (private mode) just forgets.
const settings = {
  get(name) {
    try { return localStorage.getItem('tutor.' + name); } catch { return null; }
  },
  set(name, value) {
    try { localStorage.setItem('tutor.' + name, value); } catch {}
  },
};

const touchOnly = () => matchMedia('(hover: none) and (pointer: coarse)').matches;
const keyBarWanted = () => (settings.get('keyBar') ?? (touchOnly() ? 'on' : 'off')) === 'on';

let term = null;
let layoutPending = false;

function relayout() {
  // The page fills what is visible: with a device's own keyboard up, the part above it.
  const visible = window.visualViewport;
  if (visible) {
    app.style.top = `${visible.offsetTop}px`;
    app.style.height = `${visible.height}px`;
  }
  if (!term || stage.hidden) return;
  $('turn-hint').hidden = !upright();
  placePanel(app, screen, cellRatio(term));
  fitTerminal(term, screen);
  window.tutorCell = cellSize(term);  // the browser test records it
}

function relayoutSoon() {
  if (layoutPending) return;
  layoutPending = true;
  requestAnimationFrame(() => {
    layoutPending = false;
    relayout();
  });
}
window.addEventListener('resize', relayoutSoon);
window.visualViewport?.addEventListener('resize', relayoutSoon);
window.visualViewport?.addEventListener('scroll', relayoutSoon);

const keyBar = new KeyBar({
  keys: $('keys'),
  letters: $('letters'),
  openLetters: $('letters-open'),
  send: (bytes) => term?.input(bytes, true),
  changed: relayoutSoon,
  refocus,
});

// After a click with a mouse the keyboard goes on typing into the terminal; a tap leaves the
// focus where it is, so that the device's own keyboard does not come up over the screen, and a
// key pressed on a button (Enter, Space) leaves it on the button.
function refocus(event) {
  if (event.detail > 0 && !touchOnly()) term?.focus();
}

function setPressed(button, on) {
  button.setAttribute('aria-pressed', String(on));
}

function showKeyBar(on) {
  setPressed(keysSwitch, on);
  keyBar.show(on);
  // With the key bar on a touch screen, a tap on the terminal must not open the device's
  // keyboard over it: the letter pad types instead. A real keyboard still types.
  if (term) term.textarea.inputMode = on && touchOnly() ? 'none' : 'text';
}
keysSwitch.addEventListener('click', (event) => {
  const on = keysSwitch.getAttribute('aria-pressed') !== 'true';
  settings.set('keyBar', on ? 'on' : 'off');
  showKeyBar(on);
  refocus(event);
});

let reader = null;
function showReader(on) {
  setPressed(readerSwitch, on);
  reader?.enable(on);
}
readerSwitch.addEventListener('click', (event) => {
  const on = readerSwitch.getAttribute('aria-pressed') !== 'true';
  settings.set('reader', on ? 'on' : 'off');
  showReader(on);
  refocus(event);
});

// Once per browser, briefly, where a keyboard may lack F1 and F10 (a Chromebook's top row is
// browser keys): the keys that stand in for them.
function hintAltKeys() {
  if (touchOnly() || settings.get('altHintShown')) return;
  settings.set('altHintShown', 'yes');
  // It takes room under the terminal, which is fitted again to what is left.
  const hint = $('alt-hint');
  hint.hidden = false;
  relayoutSoon();
  setTimeout(() => {
    hint.hidden = true;
    relayoutSoon();
  }, ALT_HINT_MS);
}

function askCode(message) {
  return new Promise((resolve) => {
    stage.hidden = true;
    panel.hidden = true;
    form.hidden = false;
    $('code-message').textContent = message || '';
    codeInput.value = '';
    codeInput.focus();
    form.onsubmit = (event) => {
      event.preventDefault();
      form.hidden = true;
      resolve(codeInput.value.trim());
    };
  });
}

function closeTerminal() {
  reader?.enable(false);
  reader = null;
  term?.dispose();
  term = null;
  screen.replaceChildren();
}

// What the tutor printed outside its screens (the terminal's normal buffer, where a message it
// ends with stays once its screen is given back): the reason it stopped, when it did not just end.
function lastWords() {
  const buffer = term?.buffer.normal;
  const lines = [];
  for (let row = 0; buffer && row < buffer.length; row++) {
    const line = buffer.getLine(row);
    const text = line?.translateToString(true) ?? '';
    // A line the terminal wrapped at its edge goes on the row below: one line again.
    if (line?.isWrapped && lines.length) lines[lines.length - 1] += text;
    else lines.push(text);
  }
  return lines.map((l) => l.trim()).filter((l) => l).slice(-12);
}

// The session is over: its screen goes, and the message stands alone with a way back in.
function end(message, details = []) {
  closeTerminal();
  $('ended-details').textContent = details.join('\n');
  $('ended-details').hidden = details.length === 0;
  stage.hidden = true;
  panel.hidden = true;
  $('ended-message').textContent = message;
  $('ended').hidden = false;
  $('start-again').focus();
}
$('start-again').addEventListener('click', () => location.reload());

function sessionUrl() {
  const scheme = location.protocol === 'https:' ? 'wss://' : 'ws://';
  return scheme + location.host + location.pathname.replace(/[^/]*$/, '') + 'session';
}

function openTerminal() {
  term = new Terminal({
    rows: ROWS, cols: COLS, fontSize: 16, theme: THEME, allowProposedApi: true, scrollback: 0,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
  });
  // Hidden until the program draws: a refused session never shows an empty screen or a cursor.
  screen.classList.add('waiting');
  stage.hidden = false;
  panel.hidden = false;
  term.open(screen);
  // Drawn on a canvas, cell by cell on whole device pixels: laid out as text, the rows drift by
  // fractions of a pixel, differently in each row, and some rows' colours spill past the frame.
  term.loadAddon(new CanvasAddon.CanvasAddon());
  const images = new ImageAddon.ImageAddon();
  term.loadAddon(images);
  window.tutorImages = images;  // the browser test looks for topic51's pictures
  window.tutorTerminal = term;  // for the page's own browser test, which reads the screen
  keyBar.applicationCursor = () => term.modes.applicationCursorKeysMode;
  reader = new ScreenReaderView(term, $('reader'), $('reader-lines'), $('reader-news'));
  showKeyBar(keyBarWanted());
  showReader(settings.get('reader') === 'on');
  relayout();
  document.fonts?.ready.then(relayoutSoon);
  // F1 and F10 (and Alt with a digit) are the tutor's keys, not the browser's help or menu.
  term.attachCustomKeyEventHandler((event) => {
    if (/^F([1-9]|1[0-2])$/.test(event.key) || (event.altKey && /^Digit[0-9]$/.test(event.code))) {
      event.preventDefault();
    }
    return true;
  });
  return term;
}

function start(code, needsCode) {
  const t = openTerminal();
  const ws = new WebSocket(sessionUrl());
  ws.binaryType = 'arraybuffer';
  const encoder = new TextEncoder();
  let ended = false;
  ws.onopen = () => {
    ws.send(`start ${ROWS} ${COLS}` + (code ? ' ' + code : ''));
  };
  ws.onmessage = (event) => {
    if (typeof event.data !== 'string') {
      if (screen.classList.contains('waiting')) {
        screen.classList.remove('waiting');
        t.focus();  // not before: a hidden terminal cannot take the focus
        hintAltKeys();
      }
      t.write(new Uint8Array(event.data));
    } else if (event.data.startsWith('error ')) {
      ended = true;
      const why = event.data.slice(6);
      if (needsCode && why.includes('class code')) {
        closeTerminal();
        askCode(why).then((again) => start(again, true));
      } else {
        end(why);
      }
    } else if (event.data === 'exit') {
      ended = true;
      // What the terminal was sent last may not be written into it yet: read it once it is.
      t.write('', () => end('The tutor has ended.', lastWords()));
    }
  };
  ws.onclose = () => {
    if (!ended) end('The connection to the tutor was lost. Your place is saved: start again to go on.');
  };
  const send = (data) => {
    if (ws.readyState === WebSocket.OPEN) ws.send(data);
  };
  t.onData((data) => send(encoder.encode(data)));
  t.onBinary((data) => send(Uint8Array.from(data, (c) => c.charCodeAt(0))));
}

fetch('info')
  .then((response) => response.json())
  .then(async (info) => {
    const code = info.classCode ? await askCode() : '';
    start(code, info.classCode);
  })
  .catch(() => end('The tutor server cannot be reached. Check the address, then start again.'));
