// What the browser tests share: the real `tutor serve` on a free loopback port with a data folder
// of its own, headless Chromium (Debian's, driven by puppeteer-core), and waiting for what the
// page shows (never for a quiet moment).
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const tutor = process.env.TUTOR;
export const shots = process.env.SCREENSHOT_DIR || os.tmpdir();
export const CODE = 'algebra7';
export const DEADLINE = 30000;  // for each screen to come: generous, for a busy machine

export function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (scripts/setup.sh installs it)');
}

// Starts the server on a free loopback port; resolves with its address once it listens.
export function serve(dataDir, { code = CODE, args = [], env: more = {} } = {}) {
  const env = { ...process.env, ALGEBRA_TUTOR_CLOCK: '7654321', ...more };
  if (!more.ALGEBRA_TUTOR_TEACHER_CODE) delete env.ALGEBRA_TUTOR_TEACHER_CODE;
  if (code) env.ALGEBRA_TUTOR_CLASS_CODE = code;
  else delete env.ALGEBRA_TUTOR_CLASS_CODE;
  const server = spawn(tutor, ['serve', '--data', dataDir, '--listen', '127.0.0.1:0', ...args], {
    env, stdio: ['ignore', 'pipe', 'pipe'],
  });
  // Its log, kept for the test to read, and shown as ever.
  server.log = '';
  server.stderr.on('data', (chunk) => {
    server.log += chunk;
    process.stderr.write(chunk);
  });
  return new Promise((resolve, reject) => {
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const found = said.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (found) resolve({ server, url: found[0] });
    });
    server.on('exit', (status) => reject(new Error(`tutor serve ended with ${status}: ${said}`)));
  });
}

// Headless Chromium at a device pixel ratio of its own: emulating the ratio on a page of a
// browser at 1 leaves the terminal's canvas at CSS pixels, which no real device does.
export function launch(dpr = 1) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--force-device-scale-factor=${dpr}`,
                `--user-data-dir=${fs.mkdtempSync(path.join(os.tmpdir(), 'chromium-'))}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromium(), args, protocolTimeout: 120000 });
}

// A server, a browser and a data folder for one test, all gone afterwards.
export async function withClass(options, body) {
  assert.ok(tutor, 'TUTOR must name the tutor program');
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'browser-class-'));
  options.prepare?.(data);
  const { server, url } = await serve(data, options);
  const browser = await launch();
  try {
    await body({ browser, url, data, server });
  } finally {
    await browser.close();
    server.kill('SIGTERM');
    await new Promise((r) => server.on('exit', r));
    fs.rmSync(data, { recursive: true, force: true });
  }
}

// The terminal's 25 rows as text.
export function screenText(page) {
  return page.evaluate(() => {
    const buffer = window.tutorTerminal.buffer.active;
    const rows = [];
    for (let r = 0; r < 25; r++) rows.push(buffer.getLine(r).translateToString(true));
    return rows.join('\n');
  });
}

export async function waitFor(condition, what, timeout = DEADLINE) {
  const deadline = Date.now() + timeout;
  for (;;) {
    let last;
    try {
      last = await condition();
      if (last) return last;
    } catch {}
    if (Date.now() > deadline) throw new Error(`${what}: not within ${timeout} ms`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Until `text` is on the screen (or, with shown = false, gone from it).
export async function waitForText(page, text, shown = true) {
  let screen = '';
  try {
    return await waitFor(async () => {
      screen = await screenText(page);
      return screen.includes(text) === shown && screen;
    }, `"${text}" ${shown ? 'showing' : 'gone'}`);
  } catch (error) {
    throw new Error(`${error.message}; the screen:\n${screen}`);
  }
}
