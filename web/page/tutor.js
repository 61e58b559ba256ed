// The class menu in the browser: a terminal of 80 x 25 cells, scaled to the window, connected to
// the server's session over a WebSocket (protocol in web/server.h).
'use strict';

(function () {
  const ROWS = 25;
  const COLS = 80;
  // The sixteen colours of the PC, in the order of the terminal's colour numbers.
  const THEME = {
    background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa',
    black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
    blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
    brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
    brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
  };

  const screen = document.getElementById('screen');
  const form = document.getElementById('code-form');
  const codeInput = document.getElementById('code');
  const codeMessage = document.getElementById('code-message');
  const notice = document.getElementById('notice');

  function show(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  function askCode(message) {
    return new Promise((resolve) => {
      screen.hidden = true;
      form.hidden = false;
      codeMessage.textContent = message || '';
      codeInput.value = '';
      codeInput.focus();
      form.onsubmit = (event) => {
        event.preventDefault();
        form.hidden = true;
        screen.hidden = false;
        resolve(codeInput.value.trim());
      };
    });
  }

  // The largest font at which 80 x 25 cells fit the window; the grid itself never changes size.
  function scale(term, fit) {
    for (let i = 0; i < 3; i++) {
      const proposed = fit.proposeDimensions();
      if (!proposed || !proposed.cols || !proposed.rows) return;
      const factor = Math.min(proposed.cols / COLS, proposed.rows / ROWS);
      const size = Math.max(6, Math.floor(term.options.fontSize * factor));
      if (size === term.options.fontSize) return;
      term.options.fontSize = size;
    }
  }

  function sessionUrl() {
    const scheme = location.protocol === 'https:' ? 'wss://' : 'ws://';
    return scheme + location.host + location.pathname.replace(/[^/]*$/, '') + 'session';
  }

  function start(code, needsCode) {
    screen.replaceChildren();
    const term = new Terminal({
      rows: ROWS, cols: COLS, fontSize: 16, theme: THEME, allowProposedApi: true,
      fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
    });
    const fit = new FitAddon.FitAddon();
    term.loadAddon(fit);
    const images = new ImageAddon.ImageAddon();
    term.loadAddon(images);
    window.tutorImages = images;  // the browser test looks for topic51's pictures
    term.open(screen);
    window.tutorTerminal = term;  // for the page's own browser test, which reads the screen
    scale(term, fit);
    window.onresize = () => scale(term, fit);
    // F1 and F10 (and Alt with a digit) are the tutor's keys, not the browser's help or menu.
    term.attachCustomKeyEventHandler((event) => {
      if (/^F([1-9]|1[0-2])$/.test(event.key) || (event.altKey && /^Digit[0-9]$/.test(event.code))) {
        event.preventDefault();
      }
      return true;
    });

    const ws = new WebSocket(sessionUrl());
    ws.binaryType = 'arraybuffer';
    const encoder = new TextEncoder();
    let ended = false;
    ws.onopen = () => {
      ws.send(`start ${ROWS} ${COLS}` + (code ? ' ' + code : ''));
      term.focus();
    };
    ws.onmessage = (event) => {
      if (typeof event.data !== 'string') {
        term.write(new Uint8Array(event.data));
      } else if (event.data.startsWith('error ')) {
        ended = true;
        const why = event.data.slice(6);
        if (needsCode && why.includes('class code')) {
          term.dispose();
          askCode(why).then((again) => start(again, true));
        } else {
          show(why);
        }
      } else if (event.data === 'exit') {
        ended = true;
        show('The tutor has ended. Reload the page to start again.');
      }
    };
    ws.onclose = () => {
      if (!ended) show('The connection to the tutor was lost. Your place is saved: reload the page to go on.');
    };
    const send = (data) => {
      if (ws.readyState === WebSocket.OPEN) ws.send(data);
    };
    term.onData((data) => send(encoder.encode(data)));
    term.onBinary((data) => send(Uint8Array.from(data, (c) => c.charCodeAt(0))));
  }

  fetch('info')
    .then((response) => response.json())
    .then(async (info) => {
      const code = info.classCode ? await askCode() : '';
      start(code, info.classCode);
    })
    .catch(() => show('The tutor server cannot be reached.'));
})();
