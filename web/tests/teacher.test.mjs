// The teacher's page in a real browser: headless Chromium signs in at /teacher/ of the real
// `tutor serve` over a fixture class folder written here (state files, answers, and names and
// texts that would be markup or formulas), and checks what it shows against those files and
// against `tutor report`. Screenshots go to $SCREENSHOT_DIR.
//   TUTOR=path/to/tutor SCREENSHOT_DIR=dir node --test web/tests/teacher.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { tutor, shots, DEADLINE, launch, withClass, waitFor, waitForText } from './browser_harness.mjs';

const TEACHER = 'blackboard 42';
const teacherEnv = { ALGEBRA_TUTOR_TEACHER_CODE: TEACHER };
const T0 = 1797000000;  // 2026-12-12

// --- The fixture: what each student's files say, and so what the page must show.

const HOSTILE = '<img src=x onerror=window.pwned=1>';  // no student's name: listed as unreadable
const FORMULA = '=1+1';                                 // a name a spreadsheet would compute
const fixture = {
  Ann: {
    topics: { topic52: ['finished', 3, 1, 4, 36, 3], topic53: ['in-progress', 2, 5, 2, 24, 2] },
    sessions: [['topic52', 1, 1, 'in-progress', 2, 3, 2, 12], ['topic52', 2, 3, 'in-progress', 3, 5, 3, 24],
               ['topic52', 3, 5, 'finished', 3, 1, 4, 36], ['topic53', 1, 1, 'in-progress', 1, 3, 1, 12],
               ['topic53', 1, 3, 'in-progress', 2, 5, 2, 24]],
    answers: [['5.3', 'x + y = 2; x - y = 0', 2, 1, 'plus-for-minus-x', 11],
              ['5.3', 'x + y = 2; x - y = 0', 1, 1, '', 7],
              ['5.3', `2x - y = "3", ${HOSTILE}`, 4, 1, 'plus-for-minus-x', 20],
              ['5.3', '3x + y = 1; x - 2y = 5', 3, 2, 'plus-for-minus-y', 9]],
  },
  'Zoë': {
    topics: { topic61: ['interrupted', 1, 1, 1, 9, 1], topic41: ['in-progress', 1, 2, 4, 40, 4] },
    sessions: [['topic61', 1, 1, 'interrupted', 1, 1, 1, 9]],
    answers: [['6.1', '(x - 3)² = 80', 3, 1, 'constant-sign-kept', 30]],
  },
  Bob: { topics: {}, sessions: [], answers: [] },
  [FORMULA]: { topics: {}, sessions: [], answers: [['6.1', '=SUM(A1:A9)', 2, 1, 'one-root-only', 5]] },
};

function progressFields([state, level, set, best, problems, sessions]) {
  return `${state} ${level} ${set} ${best} ${problems} ${sessions} ${T0 + 86400}`;
}

function writeFixture(data) {
  for (const [name, s] of Object.entries(fixture)) {
    const dir = path.join(data, 'students', name);
    fs.mkdirSync(dir, { recursive: true });
    fs.writeFileSync(path.join(dir, 'disk.id'), '1\n');
    const lines = ['algebra-tutor-state 1'];
    for (const [program, p] of Object.entries(s.topics)) lines.push(`topic ${program} ${progressFields(p)}`);
    s.sessions.forEach(([program, startLevel, startSet, ...after], k) =>
      lines.push(`session ${T0 + k * 3600} ${program} ${startLevel} ${startSet} 1 ${progressFields([after[0], after[1], after[2], after[3], after[4], k + 1])}`));
    fs.writeFileSync(path.join(dir, 'tutor-state'), lines.join('\n') + '\n');
    const answers = ['time\ttopic\tlevel\tset\tproblem\ttry\tproblem_text\tchosen\tcorrect\tmistake\tseconds'];
    s.answers.forEach(([topic, text, chosen, correct, mistake, seconds], k) =>
      answers.push(`2026-12-22T09:${String(10 + k).padStart(2, '0')}:00+00:00\t${topic}\t2\t5\t${1 + (k % 3)}\t1\t${text}\t${chosen}\t${correct}\t${mistake}\t${seconds}`));
    if (s.answers.length) fs.writeFileSync(path.join(dir, 'answers'), answers.join('\n') + '\n');
  }
  fs.mkdirSync(path.join(data, 'students', HOSTILE));
}

// The grid's cell for a topic, as the report writes it.
function expectedCell(p) {
  if (!p) return '·';
  const [state, level, set, best] = p;
  const again = best >= 4 ? '*' : '';
  return { finished: 'done', 'in-progress': `L${level} s${set}${again}`, interrupted: `L${level} int${again}` }[state];
}

// --- Driving the page.

async function openTeacher(browser, url, view = { width: 1366, height: 768 }) {
  const page = await browser.newPage();
  await page.setViewport(view);
  // Anything the page's policy refuses (an injected script, inline style) is a fault.
  await page.evaluateOnNewDocument(() => {
    window.violations = [];
    document.addEventListener('securitypolicyviolation', (e) => window.violations.push(`${e.violatedDirective} ${e.blockedURI}`));
  });
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(url + 'teacher/');
  return { page, problems };
}

async function signIn(page, code) {
  await page.waitForSelector('#sign-in', { visible: true, timeout: DEADLINE });
  await page.$eval('#code', (input, value) => { input.value = value; }, code);
  await page.click('#sign-in button[type=submit]');
}

const message = (page) => page.$eval('#sign-in-message', (e) => e.textContent);

// What the page asks the server for, asked from the page (with its cookie).
function fromPage(page, address) {
  return page.evaluate(async (address) => {
    const response = await fetch(address);
    return { status: response.status, type: response.headers.get('content-type'),
             disposition: response.headers.get('content-disposition'), text: await response.text() };
  }, address);
}

function report(data, ...args) {
  const run = spawnSync(tutor, ['report', ...args, '--data', data], { encoding: 'utf8' });
  return run.stdout;
}

async function shoot(page, name) {
  await page.screenshot({ path: path.join(shots, `teacher-${name}.png`), fullPage: true });
}

// The page fits its width: nothing scrolls the page sideways (the grid scrolls in its own box).
function sidewaysScroll(page) {
  return page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
}

test('no teacher code, no page: every address of it is not found', { timeout: 60000 }, () =>
  withClass({ code: '' }, async ({ url }) => {
    for (const address of ['teacher/', 'teacher', 'teacher/index.html', 'teacher/teacher.js', 'teacher/chart.umd.min.js',
                           '%74eacher/teacher.js', '/teacher/teacher.js', 'teacher/api/class', 'teacher/api/now']) {
      const response = await fetch(url + address, { redirect: 'manual' });
      assert.equal(response.status, 404, address);
    }
    const post = await fetch(url + 'teacher/api/sign-in', {
      method: 'POST', headers: { Origin: url.slice(0, -1), 'Content-Type': 'application/json' },
      body: JSON.stringify({ code: '' }),
    });
    assert.equal(post.status, 404);
    // The students' page is as it was.
    assert.equal((await fetch(url)).status, 200);
  }));

test('a wrong teacher code is refused, and the sixth quick try waits', { timeout: 90000 }, () =>
  withClass({ code: 'students1', env: teacherEnv, prepare: writeFixture }, async ({ browser, url, server }) => {
    const { page } = await openTeacher(browser, url);
    for (const guess of ['blackboard', 'students1', 'guess3', 'guess4', 'guess5']) {
      await signIn(page, guess);
      await waitFor(async () => (await message(page)) === 'That is not the teacher code.', `"${guess}" refused`);
      await page.$eval('#sign-in-message', (e) => { e.textContent = ''; });
    }
    await signIn(page, TEACHER);  // even the right one: the address must wait first
    await waitFor(async () => /^Too many wrong teacher codes came from your network\. Please wait 1 second, then try again\.$/
      .test(await message(page)), 'the sixth try held off');
    assert.ok(await page.$eval('#class-view', (e) => e.hidden), 'nothing of the class shown');
    // No data without signing in, whatever is asked.
    for (const address of ['api/class', 'api/now', 'api/report.csv', 'api/student?name=Ann']) {
      assert.equal((await fromPage(page, address)).status, 401, address);
    }
    // After the wait, the right code opens the page.
    await new Promise((r) => setTimeout(r, 1100));
    await signIn(page, TEACHER);
    await page.waitForSelector('#grid-rows tr', { timeout: DEADLINE });
    assert.match(server.log, /refused client=127\.0\.0\.1 reason=wrong-teacher-code failures=5/);
    assert.match(server.log, /refused client=127\.0\.0\.1 reason=teacher-code-wait wait=1s/);
    assert.match(server.log, /teacher signed in client=127\.0\.0\.1/);
    for (const secret of ['blackboard', 'guess3', 'students1']) assert.ok(!server.log.includes(secret), `"${secret}" in the log`);
  }));

test('the class page: the grid, the mistakes, a student and the downloads match the files', { timeout: 180000 }, () =>
  withClass({ code: '', env: teacherEnv, prepare: writeFixture }, async ({ browser, url, data }) => {
    const { page, problems } = await openTeacher(browser, url);
    await signIn(page, TEACHER);
    await page.waitForSelector('#grid-rows tr', { timeout: DEADLINE });

    // The grid: a row a student (the hostile folder's name as text), a cell a topic as the state files say.
    const grid = await page.$$eval('#grid-rows tr', (rows) => rows.map((r) => ({
      name: r.querySelector('th').textContent,
      cells: Object.fromEntries([...r.querySelectorAll('td')].map((td) => [td.dataset.program, td.textContent])),
    })));
    const byName = Object.fromEntries(grid.map((r) => [r.name, r.cells]));
    // A column for every topic of the course, those the fixture's files name among them.
    const programs = Object.keys(grid[0].cells);
    for (const s of Object.values(fixture)) for (const p of Object.keys(s.topics)) assert.ok(programs.includes(p), p);
    assert.deepEqual(Object.keys(byName).sort(), [...Object.keys(fixture), HOSTILE].sort());
    for (const [name, s] of Object.entries(fixture)) {
      for (const program of programs) assert.equal(byName[name][program], expectedCell(s.topics[program]), `${name} ${program}`);
    }
    assert.ok(programs.every((p) => byName[HOSTILE][p] === '?'), 'the misnamed folder shown unreadable');
    assert.equal(await page.$$eval('#grid img, #student-view img', (all) => all.length), 0, 'no markup from a name');
    // Sorted by a topic: the furthest on first; by name again.
    const column = 1 + (await page.$$eval('#grid-head th', (ths) => ths.map((th) => th.textContent))).findIndex((t) => t.startsWith('5.3'));
    assert.ok(column > 1, 'a column for 5.3');
    await page.click(`#grid-head th:nth-child(${column}) button`);
    assert.equal(await page.$eval('#grid-rows tr th', (th) => th.textContent), 'Ann');
    assert.equal(await page.$eval(`#grid-head th:nth-child(${column})`, (th) => th.getAttribute('aria-sort')), 'descending');
    const legend = await page.$eval('#legend', (e) => e.textContent);
    for (const words of ['not started', 'level 3 mastered', 'interrupted at level 2', 'at level 2, problem set 5']) {
      assert.ok(legend.includes(words), words);
    }

    // The JSON behind it, against the files.
    const klass = JSON.parse((await fromPage(page, 'api/class')).text);
    for (const [name, s] of Object.entries(fixture)) {
      const row = klass.students.find((r) => r.name === name);
      for (const [program, [state, level, set, best, problemsDone, sessions]] of Object.entries(s.topics)) {
        const cell = row.topics[program];
        assert.deepEqual([cell.state, cell.level, cell.set, cell.levelReached, cell.problems, cell.sessions],
                         [state, level, set, best, problemsDone, sessions], `${name} ${program}`);
      }
      const answers53 = s.answers.filter((a) => a[0] === '5.3');
      if (row.topics) {
        assert.equal(row.topics.topic53.answers, answers53.length);
        assert.equal(row.topics.topic53.wrong, answers53.filter((a) => a[2] !== a[3]).length);
        assert.equal(row.topics.topic53.seconds, answers53.reduce((sum, a) => sum + a[5], 0));
      }
    }

    // The class's mistakes: a bar chart a topic, and the same in words.
    await page.waitForSelector('.mistakes-topic canvas', { timeout: DEADLINE });
    const captions = await page.$$eval('.mistakes-topic figcaption', (all) => all.map((c) => c.textContent));
    assert.deepEqual(captions, ['5.3 SOLVING SYSTEMS OF LINEAR EQUATIONS BY SUBSTITUTION: 3 wrong of 4 answers',
                                '6.1 SOLVING QUADRATIC EQUATIONS BY ROOT EXTRACTION: 2 wrong of 2 answers']);
    const first = await page.$eval('.mistakes-list li', (li) => li.textContent);
    assert.equal(first, "+ for - when combining; x's numerator too: 2 (67%), made most by Ann 2");

    // The downloads: the same CSV as `tutor report`, and every answer with its student.
    const csv = await fromPage(page, 'api/report.csv');
    assert.equal(csv.type, 'text/csv; charset=utf-8');
    assert.equal(csv.disposition, 'attachment; filename="class-report.csv"');
    assert.equal(csv.text, report(data, '--csv'));
    assert.ok(csv.text.includes("'=1+1,"), 'a name that is a formula is written as text');
    assert.equal((await fromPage(page, 'api/mistakes.csv')).text, report(data, '--mistakes', '--csv'));
    const answers = (await fromPage(page, 'api/answers.csv')).text.split('\r\n');
    assert.equal(answers[0], 'student,time,topic,level,set,problem,try,problem_text,chosen,correct,mistake,seconds');
    assert.equal(answers.length, 2 + Object.values(fixture).reduce((n, s) => n + s.answers.length, 0));
    assert.ok(answers.includes(`Ann,2026-12-22T09:12:00+00:00,5.3,2,5,3,1,"2x - y = ""3"", ${HOSTILE}",4,1,plus-for-minus-x,20`),
              answers.join('\n'));
    assert.ok(answers.some((l) => l.startsWith("'=1+1,") && l.includes(",'=SUM(A1:A9),")), 'formulas guarded');
    await shoot(page, 'class');

    // A student's page: the level over the sessions drawn, the mistakes with an example each.
    await page.evaluate(() => [...document.querySelectorAll('#grid-rows button')].find((b) => b.textContent === 'Ann').click());
    await page.waitForFunction(() => window.levelsChartDrawn === true && document.getElementById('student-name').textContent === 'Ann',
                               { timeout: DEADLINE });
    const student = await page.$eval('#student-view', (e) => e.textContent);
    assert.ok(student.includes(`For example: 2x - y = "3", ${HOSTILE}`), 'the hostile problem shown as text');
    assert.ok(student.includes('plus-for-minus') === false, 'mistakes in words, not keys');
    const rows = await page.$$eval('#student-topic-rows tr', (all) => all.map((r) => [...r.children].map((c) => c.textContent)));
    assert.deepEqual(rows.find((r) => r[0].startsWith('5.3')).slice(1),
                     ['in progress at level 2, set 5', '2', '24', '2', '47 s', '4', '3']);
    const drawn = await page.$eval('#levels-chart', (canvas) => {
      const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let coloured = 0;
      for (let i = 0; i < pixels.length; i += 4) if (pixels[i + 3] > 0 && !(pixels[i] === pixels[i + 1] && pixels[i + 1] === pixels[i + 2])) coloured++;
      return coloured;
    });
    assert.ok(drawn > 500, `the chart has its coloured lines (${drawn} pixels)`);
    await shoot(page, 'student');
    // The browser's back button returns to the class.
    await page.goBack();
    await page.waitForSelector('#class-view', { visible: true, timeout: DEADLINE });

    assert.equal(await page.evaluate(() => window.pwned), undefined, 'no script from the files ran');
    assert.deepEqual(await page.evaluate(() => window.violations), []);
    assert.deepEqual(problems, []);

    // A phone and a projector: the page fits their width, the grid scrolls in its own box.
    for (const [name, view] of [['phone', { width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true }],
                                ['projector', { width: 1920, height: 1080 }]]) {
      await page.setViewport(view);
      await page.waitForSelector('.mistakes-topic canvas');
      await new Promise((r) => setTimeout(r, 300));  // the charts follow their boxes' new size
      assert.ok(await sidewaysScroll(page) <= 0, `${name}: nothing scrolls the page sideways`);
      await shoot(page, name);
    }
  }));

test('working now: a session started in another tab appears within two seconds', { timeout: 120000 }, () =>
  withClass({ code: '', env: teacherEnv, prepare: writeFixture }, async ({ browser, url, data }) => {
    const { page } = await openTeacher(browser, url);
    await signIn(page, TEACHER);
    await page.waitForSelector('#now-empty', { visible: true, timeout: DEADLINE });
    // The menu's first topic is the course's first, as the grid lists them.
    await page.waitForSelector('#grid-head th:nth-child(2) button', { timeout: DEADLINE });
    const first = (await page.$eval('#grid-head th:nth-child(2) button', (b) => b.textContent)).split(' ')[0];
    const working = () => page.$$eval('#now-rows tr', (rows) => rows.map((r) => [...r.children].map((c) => c.textContent)));
    const within = async (what, condition, ms = 2000) => {
      const since = Date.now();
      await waitFor(async () => condition(await working()), what, ms + 1000);
      assert.ok(Date.now() - since <= ms, `${what} after ${Date.now() - since} ms`);
    };

    const student = await browser.newPage();
    await student.goto(url);
    await waitForText(student, 'Your name:');
    await within('the new session shown', (rows) => rows.length === 1 && rows[0][0] === '(typing a name)' && rows[0][1] === 'browser');
    await student.keyboard.type('Nia');
    await student.keyboard.press('Enter');
    await waitForText(student, 'Hello, Nia!');
    await within('its student named', (rows) => rows.length === 1 && rows[0][0] === 'Nia' && rows[0][2] === 'at the menu');
    await student.keyboard.press('Enter');  // the first topic
    await waitForText(student, 'Problem Set #1');
    await within('its topic shown', (rows) => rows[0][0] === 'Nia' && rows[0][2].startsWith(`${first} `) && rows[0][3] === '1' && rows[0][4] === '1');

    // A student at work in a terminal on the same folder: the held lock tells.
    const terminal = spawn('script', ['-qfec', `${tutor} --data ${data}`, '/dev/null'],
                           { env: { ...process.env, TERM: 'xterm', LANG: 'C.UTF-8', COLUMNS: '80', LINES: '25' }, stdio: ['pipe', 'pipe', 'inherit'] });
    let screen = '';
    terminal.stdout.on('data', (chunk) => { screen += chunk; });
    try {
      await waitFor(() => screen.includes('name'), 'the terminal menu asks for a name');
      terminal.stdin.write('Tess\r');
      await within('the terminal student shown', (rows) => rows.some((r) => r[0] === 'Tess' && r[1] === 'terminal'), 3000);
      await shoot(page, 'working-now');
    } finally {
      // Its terminal closed (script passes on no hang-up of its own): the menu is hung up and saves.
      const gone = new Promise((r) => terminal.on('exit', r));
      terminal.kill('SIGKILL');
      await gone;
    }
    // Closing the tab ends the session: gone from the list.
    await student.close();
    await within('the closed tab gone', (rows) => !rows.some((r) => r[0] === 'Nia'), 8000);
  }));
