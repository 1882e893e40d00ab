// The page around the program: the canvas, the keyboard, the bell, full
// screen and the working folder kept in the browser's IndexedDB. The program
// (morvante.js, built from the C++ sources) calls Module.page; the page calls
// the program's exported functions with the back-end's address it was given.
//
// The folder is saved to IndexedDB whole, in one transaction, and only
// between steps: when the program waits for a key (the back-end asks) and
// after a button has finished changing the folder, one save after another.
// One tab of a browser owns the folder at a time (a Web Lock): another tab of
// the same address waits, says so and does not start the program, so that it
// can never save an older folder over the owner's; it takes over when the
// owner is closed.
//
// The screen is 640 x 350 pixels shown at 4:3, as the monitors it was drawn
// for showed it. It is enlarged by whole factors with nearest-neighbour
// sampling to just above the space it gets, and only that last small step is
// left to the browser's smooth scaling, so every pixel stays a crisp block.
//
// A page under test sets window.morvanteReplay = {files, steps} before this
// script runs: the working folder then holds those files alone (in memory,
// not saved) and the program takes its keys from the steps.
'use strict';

(function () {
  // The program's code is fetched and compiled from the start, while the
  // rest of the page loads (index.html asks for it at once); the program
  // takes it when its script has run (Module.instantiateWasm below).
  const fetchCode = () => fetch('morvante.wasm', { credentials: 'same-origin' });
  const compiled = (WebAssembly.compileStreaming ? WebAssembly.compileStreaming(fetchCode()) : Promise.reject())
    .catch(() => fetchCode().then((answer) => answer.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));

  const kWidth = 640, kHeight = 350;
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const note = document.getElementById('note');
  const view = canvas.getContext('2d', { alpha: false });
  const frame = document.createElement('canvas');
  frame.width = kWidth;
  frame.height = kHeight;
  const frameContext = frame.getContext('2d', { alpha: false });
  let image = null;
  // The choice of lines drawn at the canvas's resolution ("smooth", the first
  // choice) or the screen's exact pixels, kept in the browser for the next
  // visit; a replay always shows the exact pixels, as the runner's PNGs do.
  const smoothBox = document.getElementById('smooth');
  const kLinesKey = 'morvante.lines';
  function storedLines() { try { return localStorage.getItem(kLinesKey); } catch (e) { return null; } }
  smoothBox.checked = storedLines() !== 'exact';
  let factors = [1, 1];

  const replay = window.morvanteReplay || null;
  // The edition the program runs: 1.4, or 1.3 when the address asks for it
  // (?edition=1.3). A replay of a test runs 1.3, the edition of the scripts.
  const edition = replay || new URLSearchParams(location.search).get('edition') === '1.3' ? 13 : 14;
  const editionLink = document.getElementById('edition');
  if (editionLink) {
    editionLink.textContent = edition === 14 ? 'Edition 1.3, without the reviews' : 'Edition 1.4, with the reviews';
    editionLink.href = edition === 14 ? '?edition=1.3' : '?';
  }
  if (edition === 13) {
    document.title = 'Morvante 1.3';
    const line = document.getElementById('editions');
    if (line) line.firstChild.textContent = 'This is Morvante 1.3. ';
  }
  let backend = 0;
  let wake = null;
  let persistent = false;
  let folderOpen = false;
  let keyTaken = false;
  let audio = null;

  function say(text, problem = true) {
    note.textContent = text;
    note.classList.toggle('problem', problem);
  }

  // Calls an exported function of the program with numbers and strings. (Not
  // through ccall: while the program waits for a key, that returns promises.)
  function call(name, ...args) {
    const strings = [];
    const values = args.map((a) => {
      if (typeof a !== 'string') return a;
      strings.push(Module.allocateUTF8(a));
      return strings[strings.length - 1];
    });
    try {
      return Module['_' + name](...values);
    } finally {
      for (const p of strings) Module._free(p);
    }
  }

  // ---- the screen ---------------------------------------------------------
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const room = stage.getBoundingClientRect();
    let w = room.width, h = room.width * 3 / 4;
    if (h > room.height) { h = room.height; w = h * 4 / 3; }
    w = Math.max(1, Math.floor(w)); h = Math.max(1, Math.floor(h));
    const kx = Math.min(8, Math.max(1, Math.ceil(w * ratio / kWidth)));
    const ky = Math.min(8, Math.max(1, Math.ceil(h * ratio / kHeight)));
    if (canvas.width !== kWidth * kx || canvas.height !== kHeight * ky) {
      canvas.width = kWidth * kx;
      canvas.height = kHeight * ky;
    }
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    if (factors[0] !== kx || factors[1] !== ky) {
      factors = [kx, ky];
      tellView();
    }
    paint();
  }

  // The program draws its lines at the canvas's resolution, or not.
  function tellView() {
    if (!backend || replay) return;
    call('morv_view', backend, factors[0], factors[1], smoothBox.checked ? 1 : 0);
    if (wake) wake();
  }
  smoothBox.addEventListener('change', () => {
    try { localStorage.setItem(kLinesKey, smoothBox.checked ? 'smooth' : 'exact'); } catch (e) { /* not kept */ }
    tellView();
  });

  // The whole picture is drawn on the canvas: a part of it drawn alone costs
  // chromium a copy of the picture every time.
  function paint() {
    view.imageSmoothingEnabled = false;
    view.drawImage(frame, 0, 0, canvas.width, canvas.height);
  }

  // Every change of the room the screen gets (a message shown or gone, the
  // window resized, full screen) lays it out again.
  if (window.ResizeObserver) new ResizeObserver(layout).observe(stage);
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => say('Full screen is not allowed here.'));
    canvas.focus();
  }
  document.getElementById('fullscreen').addEventListener('click', toggleFullScreen);

  // ---- sound: browsers allow it only after the learner acted --------------
  function startAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!audio && Context) { try { audio = new Context(); } catch (e) { audio = null; } }
    if (audio && audio.state === 'suspended') audio.resume();
  }

  function bell() {
    page.bells++;
    if (!audio || audio.state !== 'running') return;
    // A short square tone with soft edges, as the window rings it.
    const t = audio.currentTime, gain = audio.createGain(), tone = audio.createOscillator();
    tone.type = 'square';
    tone.frequency.value = 800;
    gain.gain.setValueAtTime(0, t);
    gain.gain.linearRampToValueAtTime(0.1, t + 0.005);
    gain.gain.setValueAtTime(0.1, t + 0.115);
    gain.gain.linearRampToValueAtTime(0, t + 0.12);
    tone.connect(gain).connect(audio.destination);
    tone.start(t);
    tone.stop(t + 0.12);
  }

  // ---- the keyboard ---------------------------------------------------------
  function modifiers(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0) |
      (e.getModifierState && e.getModifierState('AltGraph') ? 16 : 0);
  }

  // The page's own controls keep their keys.
  function forControl(e) {
    return e.target instanceof Element && e.target.closest('button, input, select, textarea, label, a');
  }

  // The program takes Tab and every other key it is given, so the way from
  // the screen to the buttons is a key it is never given: Ctrl+Enter (Cmd+Enter).
  const firstButton = document.getElementById('fullscreen');
  window.addEventListener('keydown', (e) => {
    if (forControl(e)) return;
    startAudio();
    if (e.altKey && e.key === 'Enter') {
      e.preventDefault();
      if (!e.repeat) toggleFullScreen();
      return;
    }
    if ((e.ctrlKey || e.metaKey) && e.key === 'Enter') {
      e.preventDefault();
      firstButton.focus();
      return;
    }
    if (!backend || e.isComposing) return;
    const taken = call('morv_key', backend, e.key, e.code, modifiers(e));
    if (!taken) return;
    e.preventDefault();
    if (!keyTaken) {
      keyTaken = true;
      document.getElementById('how').hidden = true;
      if (note.dataset.keyboard) say('', false);
    }
    page.keyLog.push(taken < 257 ? [taken - 1] : [0, taken - 257]);
    if (page.keyLog.length > 256) page.keyLog.shift();
    if (wake) wake();
  });
  stage.addEventListener('mousedown', () => { canvas.focus(); startAudio(); });
  // A device with no physical keyboard: touching the screen would otherwise
  // wait for keys that can never come.
  function needKeyboard() {
    if (keyTaken) return;
    say('This program is worked with a keyboard alone, and this device seems to have none: connect a keyboard ' +
        'and press a key.');
    note.dataset.keyboard = '1';
  }
  stage.addEventListener('pointerdown', (e) => { if (e.pointerType === 'touch' || e.pointerType === 'pen') needKeyboard(); });
  if (window.matchMedia && matchMedia('(hover: none) and (pointer: coarse)').matches) needKeyboard();
  // After a button the keys go back to the program, so that Enter or Space
  // does not press the button again.
  document.getElementById('controls').addEventListener('click', (e) => {
    if (e.target instanceof HTMLButtonElement) canvas.focus();
  });
  document.getElementById('controls').addEventListener('change', () => canvas.focus());

  // ---- the working folder ---------------------------------------------------
  function syncFolder(populate) {
    return new Promise((resolve) => FS.syncfs(populate, (err) => {
      if (err) say('The browser did not store the working folder (' + err + '); your last change may not be kept.');
      resolve();
    }));
  }

  // Saves run one after another, each of the folder as it stands when it
  // starts; `settled` is the end of the last one asked for.
  let settled = Promise.resolve();
  function saveFolder() {
    if (!persistent) return settled;
    settled = settled.then(() => syncFolder(false));
    return settled;
  }

  // Waits until this tab owns the working folder (see the top). A browser
  // without Web Locks has this tab own it at once.
  const kFolderLock = 'morvante working folder';
  function ownFolder() {
    if (!navigator.locks) return Promise.resolve();
    const hold = (owned) => { owned(); return new Promise(() => {}); };  // until the tab is closed
    return new Promise((owned) => {
      navigator.locks.request(kFolderLock, { ifAvailable: true }, (lock) => {
        if (lock) return hold(owned);
        const how = document.getElementById('how');
        how.hidden = true;
        say('The program is open in another tab of this browser, which keeps the working folder: this tab ' +
            'changes nothing and starts the program when that tab is closed.');
        navigator.locks.request(kFolderLock, () => {
          say('', false);
          how.hidden = keyTaken;
          return hold(owned);
        });
        return null;
      });
    });
  }

  // Whether the buttons may use the folder: it is open in this tab.
  function folderReady() {
    if (!folderOpen) say('The working folder is not open in this tab yet (see above).');
    return folderOpen;
  }

  function decode(base64) {
    const bytes = atob(base64), out = new Uint8Array(bytes.length);
    for (let i = 0; i < bytes.length; ++i) out[i] = bytes.charCodeAt(i);
    return out;
  }

  // ---- a database in and out: its files -----------------------------------------
  // The word file NAME.tib and the headline file NAME.tih, as the window
  // program keeps them, and edition 1.4's review log NAME.tir beside them
  // when there is one (both editions carry it: they share the folder). A
  // database loaded never replaces a file of the working folder (the program
  // may have it open); it must be sound, as `morvante-tool check` says, or it
  // is refused with the reasons. Its log must pass the same checks, or the
  // words are loaded without it and the reasons shown. A log alone is loaded
  // only beside a database of the folder that has none: nothing is replaced,
  // and the program reads the log anew at every review.
  const kFolder = '/home/web_user/morvante';
  const select = document.getElementById('databases');
  const report = document.getElementById('report');
  const kSettings = 'defdatb';
  // The records of a database's files (a review log's header is one too): the
  // program's own lengths (database/DatabaseFiles.h, database/ReviewLog.h),
  // asked of it once it runs.
  const wordRecordLength = () => Module._morv_record_length('b'.charCodeAt(0));
  const headlineRecordLength = () => Module._morv_record_length('h'.charCodeAt(0));
  const reviewRecordLength = () => Module._morv_record_length('r'.charCodeAt(0));
  const kMostRecords = 32767;
  const kMaxText = 64 << 20;  // far more than the text of 32767 words

  function folderNames() {
    try { return FS.readdir(kFolder); } catch (e) { return []; }
  }

  function databaseNames() {
    const names = folderNames();
    const lower = new Set(names.map((n) => n.toLowerCase()));
    return names.filter((n) => /\.tib$/i.test(n) && n.slice(0, -4).toLowerCase() !== kSettings &&
        lower.has(n.slice(0, -4).toLowerCase() + '.tih')).map((n) => n.slice(0, -4)).sort();
  }

  function listDatabases() {
    const chosen = select.value;
    select.replaceChildren(...databaseNames().map((n) => new Option(n, n, false, n === chosen)));
  }
  select.addEventListener('focus', listDatabases);
  select.addEventListener('pointerdown', listDatabases);

  function fileOf(base, extension) {
    return folderNames().find((n) => n.toLowerCase() === base.toLowerCase() + extension);
  }

  // The name a database gets from a file's name, by the rules of the
  // program's database prompt: at most 8 characters (the prompt keeps no
  // more), no full stop, not the settings file's. Here only letters, digits,
  // "-" and "_": the name typed at the prompt is then plainly the one shown,
  // and the files can be downloaded to any system. {name} or {problem}.
  const kNameRule = 'a database name is 1 to 8 letters, digits, "-" or "_", as the program\'s database prompt takes it';
  function databaseNameOf(fileName, extension) {
    const base = fileName.slice(0, fileName.length - extension.length);
    if (base.toLowerCase() === kSettings)
      return { problem: fileName + ' has the name of the program\'s settings file (DefDatb.tib), which keeps its ' +
          'settings and cannot hold words: rename the file.' };
    if (!/^[A-Za-z0-9_-]+$/.test(base)) {
      const better = base.replace(/[^A-Za-z0-9_-]+/g, '_').replace(/^_+|_+$/g, '').slice(0, 8) || 'words';
      return { problem: '"' + base + '" cannot be a database name: ' + kNameRule + '. Rename the file, ' +
          'for example to ' + better + extension + '.' };
    }
    return { name: base.slice(0, 8) };
  }

  // Tells the learner which name to type at the prompt.
  function howToOpen(name) {
    return 'open it in the program\'s word browser (DataBase): F1, then type ' + name + ' and Enter.';
  }

  function showList(lines, most = 12) {
    const shown = lines.slice(0, most);
    if (lines.length > most) shown.push(`and ${lines.length - most} more`);
    report.textContent = shown.map((l) => '- ' + l).join('\n');
  }

  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // The copy or the journal of an edit that is not finished (the program
  // waits inside one only to ask "Retry or Fail"): the files are then not a
  // whole step, and the tool's export would finish or take back the edit
  // under the program's hands.
  function editOpen(base) {
    const lower = new Set(folderNames().map((n) => n.toLowerCase()));
    if (!lower.has(base.toLowerCase() + '.tij') && !lower.has(base.toLowerCase() + '.tit')) return false;
    say('An edit of ' + base + ' is not finished: answer the program first, or open ' + base +
        ' in it, which finishes the edit or takes it back.');
    return true;
  }

  document.getElementById('download').addEventListener('click', () => {
    if (!folderReady()) return;
    listDatabases();
    const base = select.value;
    if (!base) { say('There is no database in the working folder yet.'); return; }
    if (editOpen(base)) return;
    // The log's records are whole here: the program writes each in one
    // write, and the page runs only while the program waits for a key.
    const names = ['.tib', '.tih', '.tir'].filter((e) => fileOf(base, e)).map((e) => base + e);
    for (const name of names) download(name, FS.readFile(kFolder + '/' + fileOf(base, name.slice(-4))));
    say('Downloaded ' + names.slice(0, -1).join(', ') + ' and ' + names[names.length - 1] + '.', false);
  });

  function problemsOf(words, headlines) {
    const w = Module._malloc(words.length + 1), h = Module._malloc(headlines.length + 1);
    Module.HEAPU8.set(words, w);
    Module.HEAPU8.set(headlines, h);
    const text = Module._morv_database_problems(w, words.length, h, headlines.length);
    Module._free(w);
    Module._free(h);
    return takeText(text);
  }

  // The text the program returns at `text`, freed.
  function takeText(text) {
    const found = Module.UTF8ToString(text);
    Module._free(text);
    return found.split('\n').filter(Boolean);
  }


  // A review log chosen for the database `name` of the folder, made for the
  // database `owner` (the name of its file): {log} as it is stored (its
  // header naming `name`, a torn last answer left out), with {answers} and
  // {torn}; or {problems}, the checks it fails.
  async function checkedLog(file, owner, name) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const at = Module._malloc(bytes.length + 1), size = Module._malloc(4);
    try {
      Module.HEAPU8.set(bytes, at);
      const problems = takeText(call('morv_review_log_problems', at, bytes.length, owner));
      if (problems.length) return { problems: problems.map((p) => file.name + ': ' + p) };
      const text = call('morv_review_log_stored', at, bytes.length, name, size);
      const log = Module.HEAPU8.slice(text, text + Module.HEAP32[size >> 2]);
      Module._free(text);
      return { log, answers: log.length / reviewRecordLength() - 1, torn: log.length < bytes.length };
    } finally {
      Module._free(at);
      Module._free(size);
    }
  }

  // What loading a log says: its answers, or why it was left out.
  function logLine(name, log) {
    if (!log) return '';
    if (log.problems) return `; its review log ${name}.tir fails the checks listed below and was not loaded`;
    return `${log.torn ? ', ' : ' and '}${log.answers} answers of its review log` +
      (log.torn ? ' (its last answer, cut short, left out)' : '');
  }

  // A review log alone, for a database of the folder: {name, log} or {problem}.
  async function logAlone(tir) {
    const { name, problem } = databaseNameOf(tir.name, tir.name.slice(-4));
    if (problem) return { problem };
    const base = databaseNames().find((n) => n.toLowerCase() === name.toLowerCase());
    if (!base)
      return { problem: 'The working folder has no database ' + name + ' for the review log ' + tir.name +
          ': choose the log together with the database\'s two files, ' + name + '.tib and ' + name + '.tih.' };
    if (fileOf(base, '.tir'))
      return { problem: base + ' has a review log already, which the page never writes over: ' + tir.name +
          ' was not loaded.' };
    if (tir.size > kMaxText) return { problem: tir.name + ' is too large to be a review log and was not loaded.' };
    return { name: base, log: await checkedLog(tir, tir.name.slice(0, -4), base) };
  }

  async function loadDatabase(files) {
    report.textContent = '';
    const pairs = new Map();
    for (const file of files) {
      const m = /^(.*)\.(tib|tih|tir)$/i.exec(file.name);
      if (!m) return say(file.name + ' is not a database file: a database is NAME.tib with NAME.tih, and its review log NAME.tir.');
      const key = m[1].toLowerCase();
      if (!pairs.has(key)) pairs.set(key, { base: m[1] });
      pairs.get(key)[m[2].toLowerCase()] = file;
    }
    const chosen = [], logs = [];
    for (const { base, tib, tih, tir } of pairs.values()) {
      if (tir && !tib && !tih) {
        const alone = await logAlone(tir);
        if (alone.problem) return say(alone.problem);
        logs.push(alone);
        continue;
      }
      if (!tib || !tih) return say('Choose both files of ' + base + ': ' + base + '.tib and ' + base + '.tih.');
      const { name, problem } = databaseNameOf(tib.name, tib.name.slice(-4));
      if (problem) return say(problem);
      const taken = folderNames().map((n) => n.toLowerCase());
      if (['.tib', '.tih', '.tir'].some((e) => taken.includes(name.toLowerCase() + e)))
        return say('The working folder has a database ' + name + ' already; rename the files to load them as another.');
      if (tib.size > kMostRecords * wordRecordLength() || tih.size > kMostRecords * headlineRecordLength())
        return say(base + ' is too large to be a database (at most 32767 words and 32767 headlines) and was not loaded.');
      const words = new Uint8Array(await tib.arrayBuffer());
      const headlines = new Uint8Array(await tih.arrayBuffer());
      const problems = problemsOf(words, headlines);
      if (problems.length) {
        showList(problems);
        return say(base + ' is damaged and was not loaded; what is wrong is listed below.');
      }
      if (tir && tir.size > kMaxText) return say(tir.name + ' is too large to be a review log and was not loaded.');
      const log = tir ? await checkedLog(tir, base, name) : null;
      chosen.push({ base, name, words, headlines, log });
    }
    await settled;  // the folder changes only between saves
    // Looked at again: the program may have gone on while the files were
    // read, and a review makes a log.
    const targets = [...chosen.flatMap(({ name, log }) => ['.tib', '.tih', ...(log ? ['.tir'] : [])].map((e) => [name, e])),
      ...logs.map(({ name }) => [name, '.tir'])];
    const made = targets.find(([name, extension]) => fileOf(name, extension));
    if (made) return say(made[0] + made[1] + ' was made in the working folder meanwhile; nothing was loaded.');
    for (const { name, words, headlines, log } of chosen) {
      FS.writeFile(kFolder + '/' + name + '.tib', words);
      FS.writeFile(kFolder + '/' + name + '.tih', headlines);
      if (log && log.log) FS.writeFile(kFolder + '/' + name + '.tir', log.log);
    }
    for (const { name, log } of logs) if (log.log) FS.writeFile(kFolder + '/' + name + '.tir', log.log);
    await saveFolder();
    listDatabases();
    showList([...chosen, ...logs].flatMap(({ log }) => (log && log.problems) || []));
    const loaded = chosen.map(({ base, name, words, headlines, log }) =>
      `${name}${name === base ? '' : ' (from ' + base + ')'} with ${words.length / wordRecordLength()} words under ` +
      `${headlines.length / headlineRecordLength()} headlines${logLine(name, log)}`);
    const logsLoaded = logs.map(({ name, log }) => log.problems ? `nothing into ${name}: its review log fails the checks listed below`
      : `${log.answers} answers into the review log of ${name}` + (log.torn ? ' (its last answer, cut short, left out)' : ''));
    const refused = [...chosen, ...logs].some(({ log }) => log && log.problems);
    say('Loaded ' + [...loaded, ...logsLoaded].join(', ') + (chosen.length ? '; ' + howToOpen(chosen[0].name) : '.'),
      refused);
  }

  // The exchange formats go through morvante-tool's own export and import
  // (app/web_exchange.cpp), with the same checks and the same reports.
  // The review log goes out as the CSV of `export --reviews`.
  const kExtension = { tsv: '.tsv', csv: '.csv', anki: '.txt', reviews: '-reviews.csv' };
  let captured = null;

  function runTool(...args) {
    captured = [];
    try {
      const status = call('morv_tool', args.join('\n'));
      return { status, lines: captured };
    } finally {
      captured = null;
    }
  }

  document.getElementById('export').addEventListener('click', () => {
    if (!folderReady()) return;
    listDatabases();
    const base = select.value;
    if (!base) { say('There is no database in the working folder yet.'); return; }
    if (editOpen(base)) return;
    const format = document.getElementById('format').value;
    const { status, lines } = format === 'reviews' ? runTool('export', base, '--reviews', '/tmp/export')
      : runTool('export', base, '--format', format, '/tmp/export');
    // The report names the file as the learner gets it.
    report.textContent = lines.map((l) => l.split('/tmp/export').join(base + kExtension[format])).join('\n');
    if (status !== 0) { say(base + ' was not exported.'); return; }
    download(base + kExtension[format], FS.readFile('/tmp/export'));
    FS.unlink('/tmp/export');
    say('Downloaded ' + base + kExtension[format] + '.', false);
  });

  async function importWords(file) {
    report.textContent = '';
    const { name, problem } = databaseNameOf(file.name, /\.[^.]*$/.exec(file.name)?.[0] || '');
    if (problem) return say(problem);
    if (file.size > kMaxText) return say(file.name + ' is too large to be a list of words and was not read.');
    const bytes = new Uint8Array(await file.arrayBuffer());
    await settled;  // the folder changes only between saves
    const started = performance.now();
    const base = file.name.replace(/\.[^.]*$/, '');
    if (name !== base && databaseNames().some((n) => n.toLowerCase() === name.toLowerCase()))
      return say(file.name + ' would go into ' + name + ' (a database name has at most 8 characters), which is ' +
          'a database of the folder already: rename the file to ' + name + file.name.slice(base.length) +
          ' to add its words to it, or to another name.');
    FS.mkdirTree('/tmp/upload');
    const path = '/tmp/upload/' + file.name;
    FS.writeFile(path, bytes);
    const { status, lines } = runTool('import', name, path);
    FS.unlink(path);
    report.textContent = lines.map((l) => l.split(path).join(file.name)).join('\n');
    if (status === 4) return say(name + ' is the database open in the program: open another there first (F1 in the word browser), or import into a new one.');
    await saveFolder();
    page.lastImportMs = performance.now() - started;
    listDatabases();
    say(status === 0 ? 'Imported into ' + name + '; ' + howToOpen(name) : 'Nothing was imported into ' + name + '.', status !== 0);
  }

  const importInput = document.getElementById('import');
  document.getElementById('import-button').addEventListener('click', () => folderReady() && importInput.click());
  importInput.addEventListener('change', () => {
    const [file] = importInput.files;
    importInput.value = '';
    if (file && folderReady()) importWords(file).catch((e) => say('The file could not be read: ' + e.message));
  });

  const loadInput = document.getElementById('load');
  document.getElementById('load-button').addEventListener('click', () => folderReady() && loadInput.click());
  loadInput.addEventListener('change', () => {
    const files = [...loadInput.files];
    loadInput.value = '';
    if (files.length && folderReady()) loadDatabase(files).catch((e) => say('The files could not be read: ' + e.message));
  });

  // ---- what the program asks of the page ----------------------------------------
  const page = {
    bells: 0,
    keyLog: [],
    ended: null,
    // For the benchmark: when the program first waited for a key (ms since
    // the page began to load), and a call for the next time it waits.
    firstWaitAt: null,
    onWait: null,
    // For the benchmark: how long the last import took, the save included.
    lastImportMs: null,

    edition() {
      return edition;
    },

    async openFolder(path) {
      FS.mkdirTree(path);
      if (replay) {
        for (const [name, bytes] of Object.entries(replay.files || {})) {
          const slash = name.lastIndexOf('/');
          if (slash > 0) FS.mkdirTree(path + '/' + name.slice(0, slash));
          FS.writeFile(path + '/' + name, decode(bytes));
        }
        folderOpen = true;
        return 1;
      }
      await folderOwned;
      FS.mount(IDBFS, {}, path);
      persistent = true;
      await syncFolder(true);
      folderOpen = true;
      return 0;
    },

    attach(address, replaying) {
      backend = address;
      tellView();
      listDatabases();
      if (replaying) page.replay(replay.steps || []);
    },

    // Replay steps, at the start or added later (the benchmark's keys).
    replay(steps) {
      for (const step of steps) {
        const b = backend;
        if ('key' in step) {
          if (!call('morv_replay_key', b, step.key)) say('The replay names an unknown key: ' + step.key);
        } else if ('text' in step) {
          call('morv_replay_text', b, step.text);
        } else if ('clock' in step) {
          call('morv_replay_clock', b, ...step.clock, step.now ? 1 : 0);
        } else if ('fault' in step) {
          if (!call('morv_replay_fault', b, ...step.fault, step.now ? 1 : 0)) say('The replay names an unknown fault.');
        }
      }
      if (wake) wake();
    },

    detach() { backend = 0; },

    // The picture at `address` of the program's memory, `width` x `height`
    // RGBA pixels, of which the `rectangles` (x, y, width, height each)
    // changed since the last one: only those are put on the canvas. The
    // ImageData is a view of the program's memory, made again when that
    // memory grows or the picture moves.
    present(heap, address, width, height, rectangles) {
      if (frame.width !== width || frame.height !== height) {
        frame.width = width;
        frame.height = height;
      }
      if (!image || image.data.buffer !== heap.buffer || image.data.byteOffset !== address || image.width !== width ||
          image.height !== height)
        image = new ImageData(new Uint8ClampedArray(heap.buffer, address, width * height * 4), width, height);
      for (let i = 0; i < rectangles.length; i += 4)
        frameContext.putImageData(image, 0, 0, rectangles[i], rectangles[i + 1], rectangles[i + 2], rectangles[i + 3]);
      paint();
    },

    bell,

    wait(ms) {
      if (ms > 0) {
        if (page.firstWaitAt === null) {
          page.firstWaitAt = performance.now();
          // Offline once visited: the service worker keeps the page's files
          // (sw.js); fetching them for it waits until the first screen is shown.
          if ('serviceWorker' in navigator && !replay) navigator.serviceWorker.register('sw.js').catch(() => {});
        }
        if (page.onWait) { const tell = page.onWait; page.onWait = null; tell(); }
      }
      return new Promise((resolve) => {
        const done = () => { clearTimeout(timer); wake = null; resolve(); };
        const timer = setTimeout(done, ms);
        wake = done;
      });
    },

    save: saveFolder,

    finish(why) {
      backend = 0;
      page.ended = why;
      saveFolder().then(() => say(why + ' Reload the page to start it again.'));
    },

    // For the tests: whether the program waits with nothing left to do, and
    // the exact pixels it showed last.
    idle() { return backend !== 0 && call('morv_idle', backend) === 1; },
    pixels() { return frameContext.getImageData(0, 0, kWidth, kHeight).data; },
    // The size of the picture the program presented last, in device pixels.
    frameSize() { return [frame.width, frame.height]; },
  };

  // Asked for at once, so that the wait for it (a moment even when no other
  // tab has the folder) passes while the program loads.
  const folderOwned = replay ? null : ownFolder();

  window.Module = {
    page,
    instantiateWasm(imports, receive) {
      compiled.then((code) => WebAssembly.instantiate(code, imports)).then(receive,
        (e) => window.Module.onAbort('the program could not be loaded (' + e + ')'));
      return {};
    },
    print: (text) => (captured ? captured.push(text) : console.log(text)),
    printErr: (text) => (captured ? captured.push(text) : console.error(text)),
    onAbort: (what) => {
      backend = 0;
      page.ended = 'The page stopped: ' + what;
      say(page.ended);
    },
  };
  window.morvante = page;
  layout();
  canvas.focus();

})();
