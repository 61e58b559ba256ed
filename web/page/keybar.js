// The key bar, for screens without a keyboard: a button for each key the programs use, and a pad
// of letters for typing a name. A button sends the very bytes the terminal emulator sends for
// its key (the browser test holds the two side by side).

// What xterm.js sends for a key; the arrows depend on the cursor-key mode the program has set.
export function keySequence(name, applicationCursor) {
  switch (name) {
    case 'up': return applicationCursor ? '\x1bOA' : '\x1b[A';
    case 'down': return applicationCursor ? '\x1bOB' : '\x1b[B';
    case 'enter': return '\r';
    case 'esc': return '\x1b';
    case 'f1': return '\x1bOP';
    case 'f10': return '\x1b[21~';
    case 'pgup': return '\x1b[5~';
    case 'pgdn': return '\x1b[6~';
    case 'backspace': return '\x7f';
    default: return '';
  }
}

// The pad's two pages: the plain letters, then the accented letters code page 437 has (names
// such as Zoë, Émile, Ñuño) with the digits. Each page fits beside the terminal of a phone on
// its side, in keys a thumb can hit.
const PAGES = ['abcdefghijklmnopqrstuvwxyz-', 'áàâäåæçéèêëíìîïñóòôöúùûüÿß0123456789'].map((page) => [...page]);
const PAGE_NAMES = [['àé1', 'Accented letters and digits'], ['abc', 'Plain letters']];
// The only accented capitals the programs can show: the others stay small under Capitals.
const ACCENTED_CAPITALS = 'ÄÅÆÇÉÑÖÜ';

function capital(c) {
  if (/[a-z]/.test(c)) return c.toUpperCase();
  const upper = c.toUpperCase();
  return ACCENTED_CAPITALS.includes(upper) ? upper : c;
}

function button(label, attributes = {}) {
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = label;
  for (const [name, value] of Object.entries(attributes)) b.setAttribute(name, value);
  return b;
}

export class KeyBar {
  // `send(bytes)` types into the terminal; `changed()` is told when the bar's size changes.
  constructor({ keys, letters, openLetters, send, changed, refocus }) {
    this.keys = keys;
    this.letters = letters;
    this.send = send;
    this.changed = changed;
    this.applicationCursor = () => false;
    this.capitals = true;
    this.buildLetters();
    keys.addEventListener('click', (event) => {
      const key = event.target.closest('button[data-key]');
      if (!key) return;
      this.send(keySequence(key.dataset.key, this.applicationCursor()));
      refocus(event);
    });
    openLetters.addEventListener('click', () => this.showLetters(true));
  }

  buildLetters() {
    this.pages = PAGES.map((letters) => letters.map((c) => button(c, { 'data-letter': c })));
    this.shift = button('⇧', { 'aria-label': 'Capitals', 'aria-pressed': 'true', class: 'shift' });
    this.turn = button('', { class: 'page' });
    this.backspace = button('⌫', { 'aria-label': 'Backspace', 'data-key': 'backspace' });
    this.enter = button('Enter', { 'data-key': 'enter', class: 'wide' });
    this.back = button('Keys', { 'aria-label': 'Back to the keys', class: 'back' });
    this.showPage(0);
    this.letters.addEventListener('click', (event) => {
      const b = event.target.closest('button');
      if (!b) return;
      if (b === this.shift) return this.setCapitals(!this.capitals);
      if (b === this.turn) return this.showPage(1 - this.page);
      if (b === this.back) return this.showLetters(false);
      if (b.dataset.key) return this.send(keySequence(b.dataset.key, false));
      this.send(b.textContent);
      // Like a phone's keyboard: a capital for the first letter, small ones after it.
      if (this.capitals && /\p{L}/u.test(b.textContent)) this.setCapitals(false);
    });
  }

  showPage(n) {
    const focused = document.activeElement === this.turn;
    this.page = n;
    const [label, name] = PAGE_NAMES[n];
    this.turn.textContent = label;
    this.turn.setAttribute('aria-label', name);
    this.letterButtons = this.pages[n];
    this.letters.dataset.page = String(n + 1);
    this.letters.replaceChildren(...this.letterButtons, this.shift, this.turn, this.backspace, this.enter, this.back);
    this.setCapitals(this.capitals);
    if (focused) this.turn.focus();  // taken out and put back: the focus stays on it
    this.changed();
  }

  setCapitals(on) {
    this.capitals = on;
    this.shift.setAttribute('aria-pressed', String(on));
    for (const b of this.letterButtons) {
      const c = b.dataset.letter;
      b.textContent = on ? capital(c) : c;
    }
  }

  showLetters(on) {
    this.letters.hidden = !on;
    this.keys.hidden = on;
    if (on) {
      this.capitals = true;
      this.showPage(0);
    }
    const first = on ? this.letterButtons[0] : this.keys.querySelector('#letters-open');
    this.changed();
    // A keyboard or screen-reader user who opened the pad goes on inside it.
    if (document.activeElement && document.activeElement.closest('#panel')) first.focus();
  }

  show(on) {
    this.letters.hidden = true;
    this.keys.hidden = !on;
    this.changed();
  }
}
