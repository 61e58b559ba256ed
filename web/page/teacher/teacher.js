// The teacher's page: who is working now (asked every second), the class grid (asked every few
// seconds; the server answers 304 while nothing changed), the class's mistakes as bar charts and
// one student's page. Read-only. Every text from the class folder is hostile: it goes into the
// page as text nodes only, never as markup.
const NOW_EVERY_MS = 1000;
const CLASS_EVERY_MS = 5000;

const $ = (id) => document.getElementById(id);

// An element with text and children; attributes as given. Never HTML from data.
function el(tag, { text, className, attrs } = {}, children = []) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined && text !== null) node.textContent = String(text);
  for (const [name, value] of Object.entries(attrs || {})) node.setAttribute(name, value);
  for (const child of children) node.append(child);
  return node;
}

// --- Talking to the server: a 401 means the sign-in is over (or never was).

class SignedOut extends Error {}

async function ask(path) {
  const response = await fetch(path, { credentials: 'same-origin', cache: 'no-cache' });
  if (response.status === 401) throw new SignedOut();
  const body = await response.json().catch(() => ({}));
  if (!response.ok) throw new Error(body.error || `The server answered ${response.status}.`);
  return body;
}

async function post(path, body) {
  const response = await fetch(path, {
    method: 'POST', credentials: 'same-origin', headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
  });
  return { status: response.status, body: await response.json().catch(() => ({})) };
}

// --- How a topic's place reads and looks: the report's words, and a colour with them.

function cellText(p) {
  if (!p) return '?';
  const again = p.levelReached >= 4 ? '*' : '';
  switch (p.state) {
    case 'not-started': return '·';
    case 'finished': return 'done';
    case 'in-progress': return `L${p.level} s${p.set}${again}`;
    case 'interrupted': return `L${p.level} int${again}`;
    default: return '?';
  }
}

function cellClass(p) {
  if (!p) return 'cell-unreadable';
  if (p.state === 'in-progress') return `cell-level${Math.min(3, Math.max(1, p.level))}`;
  return { 'not-started': 'cell-none', finished: 'cell-done', interrupted: 'cell-interrupted' }[p.state] || 'cell-unreadable';
}

function placeWords(p) {
  switch (p?.state) {
    case 'not-started': return 'not started';
    case 'finished': return 'finished at level 3';
    case 'in-progress': return `in progress at level ${p.level}, set ${p.set}${p.levelReached >= 4 ? ', mastered before' : ''}`;
    case 'interrupted': return `interrupted at level ${p.level}`;
    default: return 'unreadable';
  }
}

const LEGEND = [
  ['cell-none', '·', 'not started'],
  ['cell-level1', 'L1 s3', 'at level 1, problem set 3'],
  ['cell-level2', 'L2 s5', 'at level 2, problem set 5'],
  ['cell-level3', 'L3 s8', 'at level 3, problem set 8'],
  ['cell-done', 'done', 'level 3 mastered'],
  ['cell-interrupted', 'L2 int', 'interrupted at level 2'],
  ['cell-unreadable', '?', 'cannot be read'],
];

// Sorting a topic's column: furthest on first, then the higher set.
function progressRank(p) {
  if (!p) return -1;
  const base = { 'not-started': 0, interrupted: 1, 'in-progress': 2, finished: 9 }[p.state] ?? -1;
  return p.state === 'in-progress' ? base + p.level + p.set / 100000 : base;
}

function duration(seconds) {
  if (seconds === null || seconds === undefined) return '—';
  if (seconds < 60) return `${seconds} s`;
  const minutes = Math.floor(seconds / 60);
  if (minutes < 60) return `${minutes} min`;
  return `${Math.floor(minutes / 60)} h ${String(minutes % 60).padStart(2, '0')} min`;
}

// A long label in lines of a few words, so that a narrow chart keeps room for its bars.
function wrapped(text, width = 24) {
  const lines = [];
  for (const word of text.split(' ')) {
    if (lines.length && (lines[lines.length - 1] + ' ' + word).length <= width) lines[lines.length - 1] += ' ' + word;
    else lines.push(word);
  }
  return lines;
}

const byName = new Intl.Collator(undefined, { sensitivity: 'base', numeric: true });

// --- Charts: large and plain, for a projector as for a phone.

// The charts' type as large as the page's own, which grows with the window.
function chartFontSize() {
  return Math.round(parseFloat(getComputedStyle(document.documentElement).fontSize) * 0.9);
}

function chartDefaults() {
  Chart.defaults.font.size = chartFontSize();
  Chart.defaults.color = '#000';
  Chart.defaults.borderColor = '#888';
  Chart.defaults.animation = false;  // data that comes again and again: no movement each time
  Chart.defaults.maintainAspectRatio = false;
}

const TOPIC_COLOURS = ['#0b5394', '#e69138', '#38761d', '#cc0000', '#6a329f', '#00838f', '#7f6000', '#c90076', '#000000'];

// --- The class.

const view = {
  klass: null,
  sort: { by: 'name', descending: false },
  charts: new Map(),  // the mistakes' charts, by program
  timers: [],
  student: null,
  levelsChart: null,
};

function renderGrid() {
  const data = view.klass;
  const head = $('grid-head');
  const columns = [{ key: 'name', label: 'Name' }, ...data.topics.map((t) => ({ key: t.program, label: t.topic, title: t.title }))];
  head.replaceChildren(...columns.map((c) => {
    const sorted = view.sort.by === c.key;
    const th = el('th', { attrs: { scope: 'col', 'aria-sort': sorted ? (view.sort.descending ? 'descending' : 'ascending') : 'none' } });
    const button = el('button', { text: c.label + (sorted ? (view.sort.descending ? ' ▼' : ' ▲') : ''), className: 'sort',
                                  attrs: { type: 'button', title: c.title ? `Sort by ${c.title.toLowerCase()}` : 'Sort by name' } });
    button.addEventListener('click', () => {
      view.sort = { by: c.key, descending: sorted ? !view.sort.descending : c.key !== 'name' };
      renderGrid();
    });
    th.append(button);
    return th;
  }));
  const students = [...data.students];
  const { by, descending } = view.sort;
  students.sort((a, b) => {
    let order = by === 'name' ? byName.compare(a.name, b.name)
                              : progressRank(a.topics?.[by]) - progressRank(b.topics?.[by]);
    if (descending) order = -order;
    return order || byName.compare(a.name, b.name);
  });
  $('grid-rows').replaceChildren(...students.map((s) => {
    const name = el('button', { text: s.name, className: 'student-link', attrs: { type: 'button' } });
    name.addEventListener('click', () => openStudent(s.name));
    const row = el('tr', {}, [el('th', { attrs: { scope: 'row' } }, [name])]);
    for (const t of data.topics) {
      const p = s.unreadable ? null : s.topics[t.program];
      const td = el('td', { text: cellText(p), className: cellClass(p),
                            attrs: { title: `${s.name}, ${t.topic}: ${s.unreadable ? 'cannot be read: ' + s.unreadable : placeWords(p)}` } });
      td.dataset.program = t.program;
      row.append(td);
    }
    return row;
  }));
}

function renderLegend() {
  $('legend').replaceChildren(...LEGEND.map(([className, sample, words]) =>
    el('li', {}, [el('span', { text: sample, className: `swatch ${className}` }), el('span', { text: words })])));
}

function renderMistakes() {
  const topics = view.klass.mistakes.filter((t) => t.mistakes.length > 0);
  $('mistakes-empty').hidden = topics.length > 0;
  const box = $('mistakes-charts');
  const seen = new Set();
  for (const t of topics) {
    seen.add(t.program);
    let entry = view.charts.get(t.program);
    if (!entry) {
      const figure = el('figure', { className: 'mistakes-topic' });
      const caption = el('figcaption');
      const holder = el('div', { className: 'chart-box' });
      const canvas = el('canvas', { attrs: { role: 'img' } });
      holder.append(canvas);
      const list = el('ol', { className: 'mistakes-list' });
      figure.append(caption, holder, list);
      box.append(figure);
      const chart = new Chart(canvas, {
        type: 'bar',
        data: { labels: [], datasets: [{ label: 'Times', data: [], backgroundColor: '#0b5394' }] },
        options: { indexAxis: 'y', plugins: { legend: { display: false } },
                   scales: { x: { beginAtZero: true, ticks: { precision: 0 }, title: { display: true, text: 'times made' } },
                             y: { ticks: { autoSkip: false } } } },
      });
      entry = { figure, caption, holder, canvas, list, chart };
      view.charts.set(t.program, entry);
    }
    const title = view.klass.topics.find((x) => x.program === t.program)?.title || '';
    entry.caption.textContent = `${t.topic} ${title}: ${t.wrong} wrong of ${t.answers} answers`;
    entry.canvas.setAttribute('aria-label', `Mistakes in ${t.topic}, most first`);
    const labels = t.mistakes.map((m) => wrapped(m.text));
    entry.chart.data.labels = labels;
    entry.chart.data.datasets[0].data = t.mistakes.map((m) => m.count);
    // Room for every label's lines (set through the style object, which the page's policy allows).
    const lines = labels.reduce((n, l) => n + Math.max(1.5, l.length), 0);
    entry.holder.style.height = `${4 + lines * 1.4}em`;
    entry.chart.update();
    // The same as text: for a screen reader, and to read the exact numbers.
    entry.list.replaceChildren(...t.mistakes.map((m) => {
      const who = m.students.map((s) => `${s.name} ${s.count}`).join(', ') +
                  (m.studentCount > m.students.length ? `, ${m.studentCount - m.students.length} more` : '');
      return el('li', { text: `${m.text}: ${m.count} (${Math.round(m.share * 100)}%), made most by ${who}` });
    }));
  }
  for (const [program, entry] of view.charts) {
    if (seen.has(program)) continue;
    entry.chart.destroy();
    entry.figure.remove();
    view.charts.delete(program);
  }
}

function renderProblems(problems) {
  $('problems').hidden = problems.length === 0;
  $('problems').textContent = problems.length ? `Some of the class folder could not be read: ${problems.join('; ')}` : '';
}

async function refreshClass() {
  const data = await ask('api/class');
  view.klass = data;
  renderGrid();
  renderMistakes();
  renderProblems(data.problems || []);
}

async function refreshNow() {
  const data = await ask('api/now');
  const rows = data.working.map((w) => el('tr', {}, [
    el('td', { text: w.name ?? '(typing a name)', className: w.name ? '' : 'quiet' }),
    el('td', { text: w.where === 'browser' ? 'browser' : 'terminal' }),
    el('td', { text: w.topic ? `${w.topic} ${w.title}` : 'at the menu' }),
    el('td', { text: w.level ?? '—' }),
    el('td', { text: w.set ?? '—' }),
    el('td', { text: duration(w.seconds) }),
  ]));
  $('now-rows').replaceChildren(...rows);
  $('now-table').hidden = rows.length === 0;
  $('now-empty').hidden = rows.length > 0;
}

// --- One student.

async function openStudent(name) {
  view.student = name;
  history.pushState({ student: name }, '', `#student=${encodeURIComponent(name)}`);
  await showStudent(name);
}

async function showStudent(name) {
  $('class-view').hidden = true;
  $('student-view').hidden = false;
  $('student-name').textContent = name;
  let data;
  try {
    data = await ask(`api/student?name=${encodeURIComponent(name)}`);
  } catch (error) {
    if (error instanceof SignedOut) return signedOut();
    $('student-problem').hidden = false;
    $('student-problem').textContent = error.message;
    return;
  }
  if (view.student !== name) return;
  $('student-name').textContent = data.name;
  $('student-problem').hidden = !data.unreadable && !data.damage;
  $('student-problem').textContent = data.unreadable ? `Cannot be read: ${data.unreadable}` : (data.damage || '');
  const topics = view.klass?.topics || [];
  $('student-topic-rows').replaceChildren(...topics.map((t) => {
    const p = data.topics?.[t.program];
    return el('tr', {}, [
      el('th', { text: `${t.topic} ${t.title}`, attrs: { scope: 'row' } }),
      el('td', { text: placeWords(p), className: cellClass(p) }),
      el('td', { text: !p || p.levelReached === 0 ? '—' : p.levelReached >= 4 ? 'mastered' : p.levelReached }),
      el('td', { text: p?.problems ?? '—' }),
      el('td', { text: p?.sessions ?? '—' }),
      el('td', { text: p ? duration(p.seconds) : '—' }),
      el('td', { text: p?.answers ?? '—' }),
      el('td', { text: p?.wrong ?? '—' }),
    ]);
  }));
  drawLevels(data.sessions || [], topics);
  const mistakes = (data.mistakes || []).filter((t) => t.mistakes.length);
  $('student-mistakes-empty').hidden = mistakes.length > 0;
  $('student-mistakes').replaceChildren(...mistakes.map((t) => el('section', { className: 'student-topic' }, [
    el('h4', { text: `${t.topic}: ${t.wrong} wrong of ${t.answers} answers` }),
    el('ul', {}, t.mistakes.map((m) => el('li', {}, [
      el('span', { text: `${m.text}: ${m.count} time${m.count === 1 ? '' : 's'}. ` }),
      el('span', { className: 'example', text: `For example: ${m.example.problemText}` }),
      el('span', { className: 'quiet', text: ` (level ${m.example.level}, set ${m.example.set}, problem ${m.example.problem})` }),
    ]))),
  ])));
}

// The level after each session of a topic (mastered above level 3), one line a topic.
function drawLevels(sessions, topics) {
  const perTopic = new Map();
  for (const s of sessions) {
    if (!perTopic.has(s.program)) perTopic.set(s.program, []);
    perTopic.get(s.program).push(s.state === 'finished' ? 4 : s.level);
  }
  $('levels-empty').hidden = perTopic.size > 0;
  $('levels-chart').parentElement.hidden = perTopic.size === 0;
  const longest = Math.max(0, ...[...perTopic.values()].map((v) => v.length));
  const datasets = topics.filter((t) => perTopic.has(t.program)).map((t) => {
    const colour = TOPIC_COLOURS[topics.indexOf(t) % TOPIC_COLOURS.length];
    return { label: t.topic, data: perTopic.get(t.program), borderColor: colour, backgroundColor: colour,
             borderWidth: 3, pointRadius: 6, stepped: false };
  });
  const config = {
    type: 'line',
    data: { labels: Array.from({ length: longest }, (_, i) => i + 1), datasets },
    options: {
      scales: {
        x: { title: { display: true, text: 'session of the topic' } },
        y: { min: 0.5, max: 4.5, title: { display: true, text: 'level after it' },
             afterBuildTicks: (axis) => { axis.ticks = [1, 2, 3, 4].map((value) => ({ value })); },
             ticks: { callback: (v) => (v === 4 ? 'mastered' : `level ${v}`) } },
      },
      plugins: { legend: { position: 'bottom' } },
    },
  };
  view.levelsChart?.destroy();
  view.levelsChart = perTopic.size ? new Chart($('levels-chart'), config) : null;
  window.levelsChartDrawn = perTopic.size > 0;  // the browser test waits for it
}

function showClass() {
  view.student = null;
  $('student-view').hidden = true;
  $('class-view').hidden = false;
  view.levelsChart?.destroy();
  view.levelsChart = null;
}

$('back').addEventListener('click', () => history.back());
window.addEventListener('popstate', () => {
  const wanted = /^#student=(.*)$/.exec(location.hash);
  if (wanted) showStudent(decodeURIComponent(wanted[1]));
  else showClass();
});

// --- Signing in and out, and asking again and again while signed in.

function stopAsking() {
  for (const timer of view.timers) clearInterval(timer);
  view.timers = [];
}

function repeat(what, every) {
  let busy = false;
  const once = async () => {
    if (busy) return;
    busy = true;
    try {
      await what();
    } catch (error) {
      if (error instanceof SignedOut) signedOut();
      else renderProblems([error.message]);
    } finally {
      busy = false;
    }
  };
  once();
  view.timers.push(setInterval(once, every));
}

function signedOut(message = '') {
  stopAsking();
  $('class-view').hidden = true;
  $('student-view').hidden = true;
  $('signed-in-tools').hidden = true;
  $('sign-in').hidden = false;
  $('sign-in-message').textContent = message;
  $('code').value = '';
  $('code').focus();
}

async function signedIn() {
  $('sign-in').hidden = true;
  $('signed-in-tools').hidden = false;
  $('class-view').hidden = false;
  repeat(refreshNow, NOW_EVERY_MS);
  repeat(refreshClass, CLASS_EVERY_MS);
  const wanted = /^#student=(.*)$/.exec(location.hash);
  if (wanted) showStudent(decodeURIComponent(wanted[1]));
}

$('sign-in').addEventListener('submit', async (event) => {
  event.preventDefault();
  const { status, body } = await post('api/sign-in', { code: $('code').value.trim() });
  if (status === 200) return signedIn();
  signedOut(body.error || `The server answered ${status}.`);
});

$('sign-out').addEventListener('click', async () => {
  await post('api/sign-out', {});
  signedOut('Signed out.');
});

chartDefaults();
window.addEventListener('resize', () => {
  if (Chart.defaults.font.size === chartFontSize()) return;
  chartDefaults();
  for (const { chart } of view.charts.values()) chart.update();
  view.levelsChart?.update();
});
renderLegend();
// Signed in already (the cookie is kept for the day) when the class can be read.
ask('api/now').then(signedIn, (error) => signedOut(error instanceof SignedOut ? '' : error.message));
