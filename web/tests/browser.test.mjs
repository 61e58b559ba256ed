// The class in a real browser: headless Chromium (Debian's, driven by puppeteer-core) opens the
// page of `tutor serve` as a student would: with a keyboard, then as a phone, a tablet, a
// Chromebook and a projector with the key bar alone, with the screen-reader switch on (checked
// by axe-core), and when the server refuses or hangs up a session. The students' files are
// checked on disk. Screenshots, and the terminal's cell size at each size, go to $SCREENSHOT_DIR.
//   TUTOR=path/to/tutor SCREENSHOT_DIR=dir node --test web/tests/browser.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { tutor, shots, CODE, DEADLINE, launch, withClass, screenText, waitFor, waitForText } from './browser_harness.mjs';

// The row of the choice the highlight bar is on: a grey background in the list of choices, on
// a row that is a choice ("v = 2/7 ..."), not a frame.
function highlightedRow(page, column) {
  return page.evaluate((column) => {
    const buffer = window.tutorTerminal.buffer.active;
    for (let r = 0; r < 25; r++) {
      const cell = buffer.getLine(r).getCell(column);
      const text = buffer.getLine(r).translateToString(true, column, column + 26);
      if (cell.isBgPalette() && cell.getBgColor() === 7 && /[a-z] = /.test(text)) return r;
    }
    return -1;
  }, column);
}

// --- Driving the page as a student does, with the keyboard or with the key bar alone.

function keyboardStudent(page) {
  return {
    press: (key) => page.keyboard.press({ up: 'ArrowUp', down: 'ArrowDown', enter: 'Enter', esc: 'Escape', f1: 'F1' }[key]),
    typeName: async (name) => {
      await page.keyboard.type(name);
      await page.keyboard.press('Enter');
    },
  };
}

// Until the page's layout has no fault (see layoutFaults), or the faults it still has.
async function settled(page, what) {
  await waitFor(async () => (await layoutFaults(page)).length === 0, `${what}: the layout settled`, 10000)
    .catch(async () => assert.deepEqual(await layoutFaults(page), [], what));
}

// `device` names the screenshots of the pad's pages.
function keyBarStudent(page, touch, device) {
  const hit = (selector) => (touch ? page.tap(selector) : page.click(selector));
  return {
    press: (key) => hit(`#keys button[data-key="${key}"]`),
    // The letter pad: a capital first, then small letters, each on the page that has it (the
    // accented letters and the digits on the second); its own Enter.
    typeName: async (name) => {
      await hit('#letters-open');
      await page.waitForSelector('#letters', { visible: true });
      await settled(page, 'the letter pad');
      const shown = new Set();
      for (const c of name) {
        const key = `#letters button[data-letter="${c.toLowerCase()}"]`;
        if (!(await page.$(key))) {
          await hit('#letters button.page');
          await page.waitForSelector(key, { visible: true });
        }
        const pad = await page.$eval('#letters', (l) => l.dataset.page);
        if (!shown.has(pad)) {
          shown.add(pad);
          await settled(page, `the letter pad's page ${pad}`);
          if (device) await shoot(page, `${device}-letters-${pad}`);
        }
        await waitFor(() => page.$eval(key, (b, c) => b.textContent === c, c), `the pad showing ${c}`);
        await hit(key);
      }
      await hit('#letters button[data-key="enter"]');
      await hit('#letters button.back');
      await page.waitForSelector('#keys', { visible: true });
    },
  };
}

// Moves the menu's choice up or down until `wanted` ("Topic 5.3:") is chosen.
async function choose(page, student, wanted) {
  for (let i = 0; i < 12; i++) {
    const chosen = (await waitForText(page, 'Topic ')).match(/Topic \d\.\d:/)[0];
    if (chosen === wanted) return;
    await student.press(chosen < wanted ? 'down' : 'up');
    await waitForText(page, chosen, false);
  }
  throw new Error(`${wanted} is not in the menu`);
}

// Solves "a x + b y = c" twice by Cramer's rule, written as the choices write it.
function solve(lines) {
  const equations = lines.map((line) => {
    const m = line.replace(/\s+/g, '').match(/^(-?\d*)([a-z])([+-]\d*)([a-z])=(-?\d+)$/);
    assert.ok(m, `an equation: "${line}"`);
    const coefficient = (t) => (t === '' || t === '+' ? 1 : t === '-' ? -1 : Number(t));
    return { a: coefficient(m[1]), x: m[2], b: coefficient(m[3]), y: m[4], c: Number(m[5]) };
  });
  const [p, q] = equations;
  const det = p.a * q.b - p.b * q.a;
  const gcd = (m, n) => (n ? gcd(n, m % n) : Math.abs(m));
  const fraction = (num, den) => {
    if (den < 0) [num, den] = [-num, -den];
    const g = gcd(num, den) || 1;
    return den / g === 1 ? `${num / g}` : `${num / g}/${den / g}`;
  };
  return `${p.x} = ${fraction(p.c * q.b - p.b * q.c, det)} ${p.y} = ${fraction(p.a * q.c - p.c * q.a, det)}`;
}

// Topic53's first set, answered right: for each problem, its equations read off the screen,
// solved, and the highlight moved to the choice that says so.
async function answerSet(page, student) {
  await waitForText(page, 'Problem Set #1');
  await student.press('enter');
  for (let n = 1; n <= 3; n++) {
    const screen = (await waitForText(page, `Solutions for Problem ${n}`)).split('\n');
    const title = screen.findIndex((row) => row.slice(0, 24).includes(`Problem ${n} `));
    const equations = [1, 2].map((i) => screen[title + i].slice(6, 24).replace(/[│]/g, ''));
    const answer = solve(equations);
    const list = screen.findIndex((row) => row.includes(`Solutions for Problem ${n}`));
    const rows = screen.map((row) => row.slice(44, 73).replace(/[│]/g, '').replace(/\s+/g, ' ').trim());
    const target = rows.findIndex((row, r) => r > list && row === answer);
    assert.ok(target > list, `the choice ${answer} in\n${screen.join('\n')}`);
    let at = await waitFor(async () => { const r = await highlightedRow(page, 46); return r > 0 && r; }, 'the highlight bar');
    while (at < target) {
      await student.press('down');
      const was = at;
      at = await waitFor(async () => { const r = await highlightedRow(page, 46); return r !== was && r > 0 && r; },
                         'the highlight moving down');
    }
    await student.press('enter');
    await waitForText(page, `Solutions for Problem ${n}`, false);
  }
  const done = await waitForText(page, 'Press [Enter] to continue');
  assert.equal(done.match(/ right/g)?.length, 3, `every answer right:\n${done}`);
}

// The page itself: the terminal inside the window and clear of the panel, a whole number of
// device pixels a cell (each row's colours end on the same pixel), every colour run of every
// row ending on a cell's edge, thumb-sized keys, nothing wider than the window.
function layoutFaults(page) {
  return page.evaluate(() => {
    const faults = [];
    const screen = document.querySelector('.xterm-screen').getBoundingClientRect();
    const panel = document.getElementById('panel').getBoundingClientRect();
    if (screen.left < 0 || screen.top < 0 || screen.right > innerWidth + 0.5 || screen.bottom > innerHeight + 0.5) {
      faults.push(`the terminal ${JSON.stringify(screen)} leaves the window ${innerWidth} x ${innerHeight}`);
    }
    const apart = screen.right <= panel.left + 0.5 || screen.bottom <= panel.top + 0.5;
    if (!apart) faults.push(`the panel ${JSON.stringify(panel)} covers the terminal ${JSON.stringify(screen)}`);
    // The hints stand beside or under the terminal, whole and in the window.
    for (const hint of document.querySelectorAll('#alt-hint, #turn-hint')) {
      if (hint.hidden) continue;
      const box = hint.getBoundingClientRect();
      if (box.left < screen.right - 0.5 && screen.left < box.right - 0.5 && box.top < screen.bottom - 0.5 &&
          screen.top < box.bottom - 0.5) {
        faults.push(`the hint "${hint.textContent}" ${JSON.stringify(box)} covers the terminal ${JSON.stringify(screen)}`);
      }
      if (box.left < 0 || box.top < 0 || box.right > innerWidth + 0.5 || box.bottom > innerHeight + 0.5 ||
          hint.scrollWidth > hint.clientWidth + 1 || hint.scrollHeight > hint.clientHeight + 1) {
        faults.push(`the hint "${hint.textContent}" ${JSON.stringify(box)} is not whole in the window`);
      }
    }
    // Each cell's first and last pixel of its top line in the cell's own background: a colour
    // that spills past its cell shows there (block glyphs, which fill their cell, are skipped).
    const term = window.tutorTerminal;
    const layer = document.querySelector('.xterm-text-layer');
    const pixels = layer.getContext('2d').getImageData(0, 0, layer.width, layer.height).data;
    const width = layer.width / 80, height = layer.height / 25;
    const palette = ['#000000', '#aa0000', '#00aa00', '#aa5500', '#0000aa', '#aa00aa', '#00aaaa', '#aaaaaa',
                     '#555555', '#ff5555', '#55ff55', '#ffff55', '#5555ff', '#ff55ff', '#55ffff', '#ffffff'];
    const spills = [];
    const buffer = term.buffer.active;
    for (let r = 0; r < 25; r++) {
      const line = buffer.getLine(r);
      for (let c = 0; c < 80; c++) {
        const cell = line.getCell(c);
        if (/[\u2580-\u259f]/.test(cell.getChars()) || cell.isInverse()) continue;
        const want = cell.isBgDefault() ? '#000000' : cell.isBgPalette() ? palette[cell.getBgColor()] : null;
        if (!want) continue;
        for (const x of [c * width, (c + 1) * width - 1]) {
          const at = (r * height * layer.width + x) * 4;
          const got = '#' + [0, 1, 2].map((i) => pixels[at + i].toString(16).padStart(2, '0')).join('');
          if (got !== want && spills.length < 5) spills.push(`row ${r} column ${c} pixel ${x}: ${got}, not ${want}`);
        }
      }
    }
    faults.push(...spills);
    if (document.documentElement.scrollWidth > innerWidth || document.documentElement.scrollHeight > innerHeight) {
      faults.push('the page scrolls');
    }
    for (const b of document.querySelectorAll('#panel button')) {
      const box = b.getBoundingClientRect();
      if (box.width && (box.left < 0 || box.top < 0 || box.right > innerWidth || box.bottom > innerHeight)) {
        faults.push(`the key "${b.textContent}" is out of the window`);
      }
    }
    if (matchMedia('(pointer: coarse)').matches) {
      for (const b of document.querySelectorAll('#panel button')) {
        const box = b.getBoundingClientRect();
        if (box.width && (box.width < 44 || box.height < 44) && !b.closest('#switches')) {
          faults.push(`the key "${b.textContent}" is ${box.width} x ${box.height}`);
        }
        if (box.width && b.scrollWidth > b.clientWidth + 1) faults.push(`"${b.textContent}" does not fit its key`);
      }
    }
    return faults;
  });
}

async function shoot(page, name) {
  await page.screenshot({ path: path.join(shots, `browser-${name}.png`) });
}

// A page of the class, past the class code.
async function openClass(browser, url, device) {
  const context = await browser.createBrowserContext();  // nothing remembered from another page
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => m.type() === 'error' && problems.push(m.text()));
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('response', (r) => r.status() >= 400 && problems.push(`${r.status()} ${r.url()}`));
  await page.setViewport(device);
  await page.goto(url);
  await page.waitForSelector('#code', { visible: true });
  await page.type('#code', CODE);
  await page.click('button[type=submit]');
  await waitForText(page, 'Your name:');
  return { page, problems };
}

test('a student plays topic53 in the browser and the place is saved', { timeout: 150000 }, () =>
  withClass({}, async ({ browser, url, data }) => {
    const page = await browser.newPage();
    const problems = [];
    page.on('console', (m) => m.type() === 'error' && problems.push(m.text()));
    page.on('response', (r) => r.status() >= 400 && problems.push(`${r.status()} ${r.url()}`));
    await page.setViewport({ width: 1024, height: 768 });
    await page.goto(url);

    // The class code first: a wrong one is refused and asked again.
    await page.waitForSelector('#code', { visible: true });
    await page.type('#code', 'guess');
    await page.click('button[type=submit]');
    await page.waitForFunction(() => document.getElementById('code-message').textContent.includes('class code'));
    assert.equal(await page.$('.xterm'), null, 'no terminal left behind the question');
    await page.type('#code', CODE);
    await page.click('button[type=submit]');

    await waitForText(page, 'Your name:');
    const student = keyboardStudent(page);
    await student.typeName('Ann');
    await waitForText(page, 'Hello, Ann!');
    await choose(page, student, 'Topic 5.3:');
    await page.keyboard.press('Enter');

    await waitForText(page, 'SUBSTITUTION');
    await shoot(page, 'set-screen');
    // F1 reaches the program, not the browser's help.
    await page.keyboard.press('F1');
    await waitForText(page, 'Help Screen');
    await page.keyboard.press('Escape');
    await waitForText(page, 'Help Screen', false);
    // One problem answered: the choices, then the highlighted one; the next problem's choices.
    await page.keyboard.press('Enter');
    await waitForText(page, 'Solutions for Problem 1');
    await page.keyboard.press('Enter');
    await waitForText(page, 'Solutions for Problem 2');
    // Esc twice quits, and the menu shows the place kept.
    await page.keyboard.press('Escape');
    await waitForText(page, 'To quit press');
    await page.keyboard.press('Escape');
    await waitForText(page, 'Hello, Ann!');

    const student_dir = path.join(data, 'students', 'Ann');
    assert.match(fs.readFileSync(path.join(student_dir, 'rec'), 'utf8'), /^1 1 5 3\s*$/);
    assert.match(fs.readFileSync(path.join(student_dir, 'record'), 'utf8'), /topic 5\.3, \d+ problems?, level 1/);

    // topic51 draws its plane as sixel pictures in the page.
    await choose(page, student, 'Topic 5.1:');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.tutorImages.getImageAtBufferCell(10, 5) !== undefined, { timeout: DEADLINE });
    await shoot(page, 'topic51');
    // The page asked for nothing the server lacks (the icon included) and said no error.
    const icon = await page.evaluate(async () => {
      const r = await fetch('/favicon.ico');
      return `${r.status} ${r.headers.get('content-type')}`;
    });
    assert.equal(icon, '200 image/x-icon');
    assert.deepEqual(problems, []);
    // Closing the tab hangs the session up: topic51 saves the place as on a closed terminal.
    await page.close();
    await waitFor(() => fs.readFileSync(path.join(student_dir, 'rec'), 'utf8').trim() === '1 1 5 1', 'topic51 saved its place');
  }));

// Each student's name needs the pad's second page (accented letters, digits), but the last.
const DEVICES = [
  { name: 'phone-portrait', student: 'Zoë', touch: true, view: { width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
  { name: 'phone-landscape', student: 'Ñuño', touch: true, view: { width: 667, height: 375, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true } },
  { name: 'tablet', student: 'Émile', touch: true, view: { width: 810, height: 1080, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
  { name: 'chromebook', student: 'Sam7', touch: false, view: { width: 1366, height: 768, deviceScaleFactor: 1 } },
  { name: 'projector', student: 'Eva', touch: false, view: { width: 1920, height: 1080, deviceScaleFactor: 1 } },
];

// Shows or hides the hint about Alt-1 and Alt-0 as the page does, and lets it lay itself out.
function forceAltHint(page, on) {
  return page.evaluate((on) => {
    document.getElementById('alt-hint').hidden = !on;
    window.dispatchEvent(new Event('resize'));
  }, on);
}

test('every device: a whole problem set answered with the key bar alone', { timeout: 560000 }, () =>
  withClass({}, async ({ url, data }) => {
    const cells = {};
    for (const device of DEVICES) {
      const browser = await launch(device.view.deviceScaleFactor);
      try {
        const { page, problems } = await openClass(browser, url, device.view);
        const keyBar = await page.$eval('#keys', (k) => !k.hidden);
        assert.equal(keyBar, device.touch, `${device.name}: the key bar is there by itself on a touch screen only`);
        const hint = () => page.$eval('#alt-hint', (h) => (h.hidden ? '' : h.textContent));
        if (device.touch) {
          // Not shown on a touch screen, but its place must hold at every size.
          assert.equal(await hint(), '', `${device.name}: no hint about Alt-1 on a touch screen`);
          await forceAltHint(page, true);
        } else {
          // A keyboard device: the hint about Alt-1 and Alt-0, once; the key bar when asked for.
          assert.match(await hint(), /Alt-1 is Help, Alt-0 the worked solution/);
        }
        assert.equal(await page.$eval('#turn-hint', (h) => !h.hidden), device.name === 'phone-portrait',
                     `${device.name}: the hint to turn the phone`);
        await settled(page, `${device.name} with the hint about Alt-1`);
        assert.notEqual(await hint(), '', `${device.name}: the hint was there when the layout was checked`);
        await shoot(page, `${device.name}-hint`);
        if (device.touch) {
          await forceAltHint(page, false);
        } else {
          await page.click('#keys-switch');
          await page.waitForSelector('#keys', { visible: true });
        }
        await settled(page, device.name);
        cells[device.name] = await page.evaluate(() => window.tutorCell);
        await shoot(page, `${device.name}-name`);

        const student = keyBarStudent(page, device.touch, device.name);
        await student.typeName(device.student);
        await waitForText(page, `Hello, ${device.student}!`);
        await choose(page, student, 'Topic 5.3:');
        await student.press('enter');
        await answerSet(page, student);
        await shoot(page, `${device.name}-set-answered`);
        assert.deepEqual(await layoutFaults(page), [], `${device.name} with a set on the screen`);
        await student.press('enter');
        await waitForText(page, 'Press [Enter] to continue', false);
        await student.press('esc');
        await waitForText(page, 'To quit press');
        await student.press('esc');
        await waitForText(page, `Hello, ${device.student}!`);
        const rec = fs.readFileSync(path.join(data, 'students', device.student, 'rec'), 'utf8');
        assert.match(rec, /^\d+ \d+ 5 3\s*$/, `${device.name}: the place kept`);
        assert.deepEqual(problems, [], `${device.name}: no errors on the page`);
      } catch (error) {
        for (const p of await browser.pages()) await p.screenshot({ path: path.join(shots, `browser-${device.name}-failed.png`) }).catch(() => {});
        throw error;
      } finally {
        await browser.close();
      }
    }
    fs.writeFileSync(path.join(shots, 'browser-cells.json'), JSON.stringify(cells, null, 2) + '\n');
    console.log('cell sizes (CSS px):', JSON.stringify(cells));
  }));

test('the key bar sends what the keys send', { timeout: 60000 }, () =>
  withClass({}, async ({ browser, url }) => {
    const { page } = await openClass(browser, url, { width: 1024, height: 768 });
    // A terminal of its own, apart from the session: each real key in both cursor modes, and
    // what the key bar sends for it.
    const keys = { up: 'ArrowUp', down: 'ArrowDown', enter: 'Enter', esc: 'Escape', f1: 'F1', f10: 'F10',
                   pgup: 'PageUp', pgdn: 'PageDown', backspace: 'Backspace' };
    await page.evaluate(() => {
      const host = document.body.appendChild(document.createElement('div'));
      window.probe = new Terminal({ rows: 5, cols: 20 });
      window.probe.open(host);
      window.probe.onData((d) => { window.probed = d; });
    });
    for (const applicationCursor of [false, true]) {
      await page.evaluate((on) => new Promise((r) => window.probe.write(on ? '\x1b[?1h' : '\x1b[?1l', r)), applicationCursor);
      for (const [name, key] of Object.entries(keys)) {
        await page.evaluate(() => { window.probed = null; window.probe.focus(); });
        await page.keyboard.press(key);
        const typed = await page.evaluate(() => window.probed);
        const sent = await page.evaluate(async (name, on) => (await import('./keybar.js')).keySequence(name, on), name, applicationCursor);
        assert.equal(JSON.stringify(sent), JSON.stringify(typed), `${name}, application cursor keys ${applicationCursor}`);
      }
    }
  }));

test('screen-reader switch: the screen as text, changes announced, no serious accessibility findings', { timeout: 90000 }, () =>
  withClass({}, async ({ browser, url }) => {
    const { page, problems } = await openClass(browser, url, { width: 1366, height: 768 });
    await page.click('#reader-switch');
    assert.equal(await page.$eval('#reader-switch', (b) => b.getAttribute('aria-pressed')), 'true');
    const read = (id) => page.$eval(id, (e) => e.textContent);
    await waitFor(async () => (await read('#reader-lines')).includes('Please type your name and press [Enter].'), 'the screen as text');
    assert.doesNotMatch(await read('#reader-lines'), /[─│┌┐└┘]/, 'no frames read aloud');
    // The focus stays in the terminal: a key goes on to the program, and its echo is announced.
    await page.keyboard.type('Bo');
    await waitFor(async () => (await read('#reader-news')).includes('Your name: Bo'), 'the typed name announced');
    await page.keyboard.press('Enter');
    await waitFor(async () => (await read('#reader-news')).includes('Hello, Bo! Choose a topic.'), 'the new screen announced');
    // A moved highlight: the chosen row is said, not the one it left (the menu's first two rows,
    // as the screen lists them: "4.1 SOLUTIONS OF ...").
    const [first, second] = [...(await read('#reader-lines')).matchAll(/(\d\.\d) [A-Z]{2}/g)].map((m) => m[1]);
    assert.ok(first && second, 'the topics listed');
    await page.keyboard.press('ArrowDown');
    await waitFor(async () => (await read('#reader-news')).includes(`Chosen: ${second} `), 'the chosen topic announced');
    assert.ok(!(await read('#reader-news')).includes(`Chosen: ${first} `));
    assert.ok((await read('#reader-lines')).includes(`Chosen: ${second} `));

    const axe = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
    await page.evaluate(axe);  // through the debugger: the page's own policy allows no such script
    const findings = await page.evaluate(async () => {
      const result = await window.axe.run(document, { resultTypes: ['violations'] });
      return result.violations.map((v) => ({ id: v.id, impact: v.impact, nodes: v.nodes.map((n) => n.target.join(' ')) }));
    });
    fs.writeFileSync(path.join(shots, 'browser-axe.json'), JSON.stringify(findings, null, 2) + '\n');
    const serious = findings.filter((f) => f.impact === 'serious' || f.impact === 'critical');
    assert.deepEqual(serious, [], 'serious accessibility findings');
    // Every control of the page has a name a screen reader can say.
    const unnamed = await page.$$eval('button, input', (all) => all.filter((e) => !(e.getAttribute('aria-label') || e.textContent.trim() || e.labels?.length)).length);
    assert.equal(unnamed, 0);
    await shoot(page, 'screen-reader');
    assert.deepEqual(problems, []);
  }));

// What the page shows when a session ends without the student: only the message and a way back.
async function endedPage(page, name) {
  await page.waitForSelector('#ended', { visible: true, timeout: DEADLINE });
  await shoot(page, name);
  return page.evaluate(() => ({
    message: document.getElementById('ended-message').textContent,
    terminal: document.querySelectorAll('.xterm').length,
    stage: !document.getElementById('stage').hidden,
    panel: !document.getElementById('panel').hidden,
    focused: document.activeElement?.id,
  }));
}

test('a refused session and an idle hang-up leave only their message', { timeout: 90000 }, async () => {
  await withClass({ code: '', args: ['--max-sessions', '1'] }, async ({ browser, url }) => {
    const first = await browser.newPage();
    await first.goto(url);
    await waitForText(first, 'Your name:');
    const second = await browser.newPage();
    await second.goto(url);
    const shown = await endedPage(second, 'class-full');
    assert.match(shown.message, /class is full/);
    assert.deepEqual({ ...shown, message: '' }, { message: '', terminal: 0, stage: false, panel: false, focused: 'start-again' });
  });
  await withClass({ code: '', args: ['--idle-seconds', '2'] }, async ({ browser, url, data }) => {
    const page = await browser.newPage();
    await page.goto(url);
    await waitForText(page, 'Your name:');
    await page.keyboard.type('Ida');
    await page.keyboard.press('Enter');
    await waitForText(page, 'Hello, Ida!');
    const shown = await endedPage(page, 'idle-hang-up');
    // Its words send the student to what the page offers: the Start again button.
    assert.match(shown.message, /without a key\. Your place is saved: start again to go on\.$/);
    assert.deepEqual({ ...shown, message: '' }, { message: '', terminal: 0, stage: false, panel: false, focused: 'start-again' });
    // Starting again brings the student back in.
    await page.click('#start-again');
    await waitForText(page, 'Your name:');
    assert.ok(fs.existsSync(path.join(data, 'students', 'Ida')));
  });
});

test('a tutor that ends with an error leaves its reason under the message', { timeout: 90000 }, () =>
  withClass({ code: '' }, async ({ browser, url, data }) => {
    // The class folder spoilt once the server runs: the menu cannot use it and says why.
    fs.rmSync(path.join(data, 'students'), { recursive: true, force: true });
    fs.writeFileSync(path.join(data, 'students'), 'not a folder\n');
    const page = await browser.newPage();
    await page.goto(url);
    const shown = await endedPage(page, 'ended-with-error');
    assert.equal(shown.message, 'The tutor has ended.');
    const details = await page.$eval('#ended-details', (e) => (e.hidden ? '' : e.textContent));
    assert.match(details, /^tutor: cannot use the data folder: .*\/students: is a file, not a folder$/m);
    assert.equal(shown.terminal, 0);
  }));

