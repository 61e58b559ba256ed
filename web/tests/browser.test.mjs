// The class in a real browser: headless Chromium (Debian's, driven by puppeteer-core) opens the
// page of `tutor serve`, gives the class code and a name, plays into topic53 and quits; the
// student's files are then checked on disk. Screenshots go to $SCREENSHOT_DIR.
//   TUTOR=path/to/tutor SCREENSHOT_DIR=dir node --test web/tests/browser.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const tutor = process.env.TUTOR;
const shots = process.env.SCREENSHOT_DIR || os.tmpdir();
const CODE = 'algebra7';

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (scripts/setup.sh installs it)');
}

// Starts the server on a free loopback port; resolves with its address once it listens.
function serve(dataDir) {
  const server = spawn(tutor, ['serve', '--data', dataDir, '--listen', '127.0.0.1:0'], {
    env: { ...process.env, ALGEBRA_TUTOR_CLASS_CODE: CODE, ALGEBRA_TUTOR_CLOCK: '7654321' },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const found = said.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (found) resolve({ server, url: found[0] });
    });
    server.on('exit', (code) => reject(new Error(`tutor serve ended with ${code}: ${said}`)));
  });
}

// The terminal's 25 rows as text.
function screenText(page) {
  return page.evaluate(() => {
    const buffer = window.tutorTerminal.buffer.active;
    const rows = [];
    for (let r = 0; r < 25; r++) rows.push(buffer.getLine(r).translateToString(true));
    return rows.join('\n');
  });
}

// Until `text` is on the screen (or, with shown = false, gone from it).
async function waitForText(page, text, timeout = 20000, shown = true) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const screen = await screenText(page).catch(() => '');
    if (screen.includes(text) === shown) return screen;
    if (Date.now() > deadline) throw new Error(`"${text}" never ${shown ? 'showed' : 'went'}; the screen:\n${screen}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Moves the menu's choice to the first topic, then down until `wanted` ("Topic 5.3:") is chosen, each time waiting for
// the menu to move on.
async function choose(page, wanted) {
  await page.keyboard.press('Home');
  await waitForText(page, 'Topic 4.1:');
  for (let i = 0; i < 12; i++) {
    const chosen = (await waitForText(page, 'Topic ')).match(/Topic \d\.\d:/)[0];
    if (chosen === wanted) return;
    await page.keyboard.press('ArrowDown');
    await waitForText(page, chosen, 20000, false);
  }
  throw new Error(`${wanted} is not in the menu`);
}

async function waitFor(condition, what, timeout = 20000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    try {
      if (condition()) return;
    } catch {}
    if (Date.now() > deadline) throw new Error(`${what}: not within ${timeout} ms`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

test('a student plays topic53 in the browser and the place is saved', { timeout: 120000 }, async () => {
  assert.ok(tutor, 'TUTOR must name the tutor program');
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'browser-class-'));
  const { server, url } = await serve(data);
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${fs.mkdtempSync(path.join(os.tmpdir(), 'chromium-'))}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium(), args });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    await page.goto(url);

    // The class code first: a wrong one is refused and asked again.
    await page.waitForSelector('#code', { visible: true });
    await page.type('#code', 'guess');
    await page.click('button[type=submit]');
    await page.waitForFunction(() => document.getElementById('code-message').textContent.includes('class code'));
    await page.type('#code', CODE);
    await page.click('button[type=submit]');

    await waitForText(page, 'Your name:');
    await page.keyboard.type('Ann');
    await page.keyboard.press('Enter');
    await waitForText(page, 'Hello, Ann!');
    await choose(page, 'Topic 5.3:');
    await page.keyboard.press('Enter');

    await waitForText(page, 'SUBSTITUTION');
    await page.screenshot({ path: path.join(shots, 'browser-set-screen.png') });
    // F1 reaches the program, not the browser's help.
    await page.keyboard.press('F1');
    await waitForText(page, 'Help Screen');
    await page.keyboard.press('Escape');
    await waitForText(page, 'Help Screen', 20000, false);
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

    const student = path.join(data, 'students', 'Ann');
    const rec = fs.readFileSync(path.join(student, 'rec'), 'utf8');
    assert.match(rec, /^1 1 5 3\s*$/);
    const record = fs.readFileSync(path.join(student, 'record'), 'utf8');
    assert.match(record, /topic 5\.3, \d+ problems?, level 1/);

    // topic51 draws its plane as sixel pictures in the page.
    await choose(page, 'Topic 5.1:');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.tutorImages.getImageAtBufferCell(10, 5) !== undefined, { timeout: 20000 });
    await page.screenshot({ path: path.join(shots, 'browser-topic51.png') });
    // Closing the tab hangs the session up: topic51 saves the place as on a closed terminal.
    await page.close();
    await waitFor(() => fs.readFileSync(path.join(student, 'rec'), 'utf8').trim() === '1 1 5 1', 'topic51 saved its place');
  } finally {
    await browser.close();
    server.kill('SIGTERM');
    await new Promise((r) => server.on('exit', r));
    fs.rmSync(data, { recursive: true, force: true });
  }
});
