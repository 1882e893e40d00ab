// The page around the program: the canvas, the keyboard, the bell, full
// screen and the working folder kept in the browser's IndexedDB. The program
// (morvante.js, built from the C++ sources) calls Module.page; the page calls
// the program's exported functions with the back-end's address it was given.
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
  const kWidth = 640, kHeight = 350;
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const note = document.getElementById('note');
  const view = canvas.getContext('2d', { alpha: false });
  const frame = document.createElement('canvas');
  frame.width = kWidth;
  frame.height = kHeight;
  const frameContext = frame.getContext('2d', { alpha: false });
  const image = frameContext.createImageData(kWidth, kHeight);

  const replay = window.morvanteReplay || null;
  let backend = 0;
  let wake = null;
  let persistent = false;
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
    paint();
  }

  function paint() {
    view.imageSmoothingEnabled = false;
    view.drawImage(frame, 0, 0, canvas.width, canvas.height);
  }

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

  window.addEventListener('keydown', (e) => {
    if (forControl(e)) return;
    startAudio();
    if (e.altKey && e.key === 'Enter') {
      e.preventDefault();
      if (!e.repeat) toggleFullScreen();
      return;
    }
    if (!backend || e.isComposing) return;
    const taken = call('morv_key', backend, e.key, e.code, modifiers(e));
    if (!taken) return;
    e.preventDefault();
    page.keyLog.push(taken < 257 ? [taken - 1] : [0, taken - 257]);
    if (page.keyLog.length > 256) page.keyLog.shift();
    if (wake) wake();
  });
  stage.addEventListener('mousedown', () => { canvas.focus(); startAudio(); });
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

  function decode(base64) {
    const bytes = atob(base64), out = new Uint8Array(bytes.length);
    for (let i = 0; i < bytes.length; ++i) out[i] = bytes.charCodeAt(i);
    return out;
  }

  // ---- a database in and out: its two files ------------------------------------
  // The word file NAME.tib and the headline file NAME.tih, as the window
  // program keeps them. A database loaded never replaces a file of the
  // working folder (the program may have it open); it must be sound, as the
  // program's own check says, or it is refused with the reasons.
  const kFolder = '/home/web_user/morvante';
  const select = document.getElementById('databases');
  const kSettings = 'defdatb';

  function databaseNames() {
    let names = [];
    try { names = FS.readdir(kFolder); } catch (e) { return []; }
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

  function headlineFileOf(base) {
    const names = FS.readdir(kFolder);
    return names.find((n) => n.toLowerCase() === base.toLowerCase() + '.tih');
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

  document.getElementById('download').addEventListener('click', () => {
    listDatabases();
    const base = select.value;
    if (!base) { say('There is no database in the working folder yet.'); return; }
    download(base + '.tib', FS.readFile(kFolder + '/' + base + '.tib'));
    download(base + '.tih', FS.readFile(kFolder + '/' + headlineFileOf(base)));
    say('Downloaded ' + base + '.tib and ' + base + '.tih.', false);
  });

  function breaches(words, headlines) {
    const buffer = Module._malloc(headlines.length + 1);
    Module.HEAPU8.set(headlines, buffer);
    const text = Module._morv_database_breaches(words.length, buffer, headlines.length);
    Module._free(buffer);
    const report = Module.UTF8ToString(text);
    Module._free(text);
    return report.split('\n').filter(Boolean);
  }

  async function loadDatabase(files) {
    const pairs = new Map();
    for (const file of files) {
      const m = /^(.*)\.(tib|tih)$/i.exec(file.name);
      if (!m) return say(file.name + ' is not a database file: a database is NAME.tib with NAME.tih.');
      const base = m[1];
      if (!pairs.has(base.toLowerCase())) pairs.set(base.toLowerCase(), { base });
      pairs.get(base.toLowerCase())[m[2].toLowerCase()] = file;
    }
    const loaded = [];
    for (const { base, tib, tih } of pairs.values()) {
      if (!tib || !tih) return say('Choose both files of ' + base + ': ' + base + '.tib and ' + base + '.tih.');
      if (!/^[A-Za-z0-9][A-Za-z0-9 _.-]{0,39}$/.test(base) || base.toLowerCase() === kSettings)
        return say(base + ' cannot be a database name here: up to 40 letters, digits, blanks, "-", "_" and "."');
      const taken = FS.readdir(kFolder).map((n) => n.toLowerCase());
      if (taken.includes(base.toLowerCase() + '.tib') || taken.includes(base.toLowerCase() + '.tih'))
        return say('The working folder has a database ' + base + ' already; rename the files to load them as another.');
      const words = new Uint8Array(await tib.arrayBuffer());
      const headlines = new Uint8Array(await tih.arrayBuffer());
      const problems = breaches(words, headlines);
      if (problems.length) return say(base + ' is damaged and was not loaded: ' + problems.join(' '));
      FS.writeFile(kFolder + '/' + base + '.tib', words);
      FS.writeFile(kFolder + '/' + base + '.tih', headlines);
      loaded.push(`${base} (${words.length / 134} words under ${headlines.length / 48} headlines)`);
    }
    await page.save();
    listDatabases();
    say('Loaded ' + loaded.join(', ') + '. Open it in the program\'s word browser (DataBase) with F1 and its name.', false);
  }

  // The exchange formats go through morvante-tool's own export and import
  // (app/web_exchange.cpp), with the same checks and the same reports.
  const report = document.getElementById('report');
  const kExtension = { tsv: '.tsv', csv: '.csv', anki: '.txt' };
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
    listDatabases();
    const base = select.value;
    if (!base) { say('There is no database in the working folder yet.'); return; }
    const format = document.getElementById('format').value;
    const { status, lines } = runTool('export', base, '--format', format, '/tmp/export');
    report.textContent = lines.join('\n');
    if (status !== 0) { say(base + ' was not exported.'); return; }
    download(base + kExtension[format], FS.readFile('/tmp/export'));
    FS.unlink('/tmp/export');
    say('Downloaded ' + base + kExtension[format] + '.', false);
  });

  async function importWords(file) {
    const base = file.name.replace(/\.[^.]*$/, '');
    if (!/^[A-Za-z0-9][A-Za-z0-9 _.-]{0,39}$/.test(base))
      return say(base + ' cannot be a database name here: up to 40 letters, digits, blanks, "-", "_" and "."');
    FS.mkdirTree('/tmp/upload');
    const path = '/tmp/upload/' + file.name;
    FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
    const { status, lines } = runTool('import', base, path);
    FS.unlink(path);
    report.textContent = lines.map((l) => l.split(path).join(file.name)).join('\n');
    if (status === 4) return say(base + ' is the database open in the program: open another there first (F1 in the word browser), or import into a new one.');
    await page.save();
    listDatabases();
    say(status === 0 ? 'Imported into ' + base + '; open it in the word browser with F1.' : 'Nothing was imported into ' + base + '.', status !== 0);
  }

  const importInput = document.getElementById('import');
  importInput.addEventListener('change', () => {
    const [file] = importInput.files;
    importInput.value = '';
    if (file) importWords(file).catch((e) => say('The file could not be read: ' + e.message));
  });

  const loadInput = document.getElementById('load');
  loadInput.addEventListener('change', () => {
    const files = [...loadInput.files];
    loadInput.value = '';
    if (files.length) loadDatabase(files).catch((e) => say('The files could not be read: ' + e.message));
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

    async openFolder(path) {
      FS.mkdirTree(path);
      if (replay) {
        for (const [name, bytes] of Object.entries(replay.files || {})) {
          const slash = name.lastIndexOf('/');
          if (slash > 0) FS.mkdirTree(path + '/' + name.slice(0, slash));
          FS.writeFile(path + '/' + name, decode(bytes));
        }
        return 1;
      }
      FS.mount(IDBFS, {}, path);
      persistent = true;
      await syncFolder(true);
      return 0;
    },

    attach(address, replaying) {
      backend = address;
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

    present(rgba) {
      image.data.set(rgba);
      frameContext.putImageData(image, 0, 0);
      paint();
    },

    bell,

    wait(ms) {
      if (ms > 0) {
        if (page.firstWaitAt === null) page.firstWaitAt = performance.now();
        if (page.onWait) { const tell = page.onWait; page.onWait = null; tell(); }
      }
      return new Promise((resolve) => {
        const done = () => { clearTimeout(timer); wake = null; resolve(); };
        const timer = setTimeout(done, ms);
        wake = done;
      });
    },

    save() { return persistent ? syncFolder(false) : Promise.resolve(); },

    finish(why) {
      backend = 0;
      page.ended = why;
      page.save().then(() => say(why + ' Reload the page to start it again.'));
    },

    // For the tests: whether the program waits with nothing left to do, and
    // the exact pixels it showed last.
    idle() { return backend !== 0 && call('morv_idle', backend) === 1; },
    pixels() { return frameContext.getImageData(0, 0, kWidth, kHeight).data; },
  };

  window.Module = {
    page,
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
