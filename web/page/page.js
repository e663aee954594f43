// The page around the game core: it draws the status log, passes typed lines and
// menu items to the core, and keeps saved games and the keywords in the browser.
'use strict';
(function () {
  const game = JSON.parse(document.getElementById('quorrin-game').textContent);
  const mapFile = 'Fajl/Sobe';
  const controlsFile = 'Controls.txt';
  const $ = (id) => document.getElementById(id);
  const log = $('memStatus');
  const command = $('txtCommand');
  let core = null;

  // Kept per published page: its map and title make the key.
  const store = {
    key: (name) => 'quorrin:' + game.id + ':' + name,
    get(name) {
      try { return localStorage.getItem(this.key(name)); } catch (e) { return null; }
    },
    set(name, value) {
      try { localStorage.setItem(this.key(name), value); } catch (e) { /* a browser without storage keeps nothing */ }
    },
  };
  // A plain loop: a map of 100,000 rooms is millions of bytes.
  const fromBase64 = (text) => {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  };
  const toBase64 = (bytes) => btoa(String.fromCharCode(...bytes));

  // The log, one element a line (a CR LF ends a line). Lines made while the core
  // runs one handler are new elements, so the live region speaks them once; the
  // echo of a typed line only changes the prompt line, which is not spoken again.
  const view = {
    lines: [],
    terminated: false,
    fresh: new WeakSet(),
    heldCr: false,
    // A line is an element with one text node, whose text changes in place.
    made(text) {
      const line = document.createElement('div');
      line.className = 'line';
      line.appendChild(document.createTextNode(text));
      this.fresh.add(line);
      return line;
    },
    newLine(text) {
      const line = this.made(text);
      log.appendChild(line);
      this.lines.push(line);
    },
    // Text added to a line that was there before is news: the line comes again, as a new element.
    setLast(line, text) {
      if (this.fresh.has(line)) {
        line.firstChild.data = text;
        return;
      }
      const replacement = this.made(text);
      line.replaceWith(replacement);
      this.lines[this.lines.length - 1] = replacement;
    },
    cleared() {
      log.replaceChildren();
      this.lines = [];
      this.terminated = false;
      this.heldCr = false;
    },
    appended(text) {
      // A CR LF may come in two appends; the CR waits for the next one.
      if (this.heldCr) text = '\r' + text;
      this.heldCr = text.endsWith('\r');
      if (this.heldCr) text = text.slice(0, -1);
      if (text === '') return;
      const pieces = text.split('\r\n');
      if (this.lines.length === 0 || this.terminated) {
        this.newLine(pieces[0]);
      } else if (pieces[0] !== '') {
        const last = this.lines[this.lines.length - 1];
        this.setLast(last, last.firstChild.data + pieces[0]);
      }
      this.terminated = false;
      for (const piece of pieces.slice(1, -1)) this.newLine(piece);
      if (pieces.length > 1) {
        const tail = pieces[pieces.length - 1];
        if (tail === '') this.terminated = true;
        else this.newLine(tail);
      }
    },
    // The last line is the one before a final CR LF too, so which one it is needs no telling.
    // Its text changes in place, which a live region that speaks additions keeps quiet about.
    replacedLast(line) {
      if (this.lines.length === 0) this.newLine(line);
      else this.lines[this.lines.length - 1].firstChild.data = line;
    },
    handlerDone() {
      this.fresh = new WeakSet();
      log.scrollTop = log.scrollHeight;
    },
    // The log's text as the game's transcript files have it: a line feed after each line.
    text() {
      return this.lines.map((line) => line.firstChild.data).join('\n') + (this.terminated ? '\n' : '');
    },
  };

  function download(name, bytes, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  // A text the core returns, or null for none.
  const text = (pointer) => (pointer === 0 ? null : core.UTF8ToString(pointer));

  const ended = () => core.ccall('quorrin_ended', 'number', [], []) === 1;

  // Every handler of the core runs through here: the log's new lines become old
  // lines afterwards, and a game that has ended lets the page offer a new run.
  function handler(name, types = [], values = [], returns = 'number') {
    const result = core.ccall(name, returns, types, values);
    view.handlerDone();
    showEnded(ended());
    return result;
  }

  function showEnded(isEnded) {
    $('frmCommand').hidden = isEnded;
    $('pnlEnded').hidden = !isEnded;
    if (isEnded) $('btnStartAgain').focus();
  }

  const fileStem = (game.title.replace(/[^A-Za-z0-9]+/g, '-').replace(/^-|-$/g, '') || 'quorrin').toLowerCase();
  const savedGameFile = fileStem + '.sav';

  // The core writes into a file of the in-memory file system; the page takes it out.
  function takeFile(path) {
    if (!core.FS.analyzePath(path).exists) return null;
    const bytes = core.FS.readFile(path);
    core.FS.unlink(path);
    return bytes;
  }
  function dropFile(path) {
    if (core.FS.analyzePath(path).exists) core.FS.unlink(path);
  }

  function saveGame() {
    const path = '/' + savedGameFile;
    dropFile(path);
    handler('quorrin_save_game', ['string'], [path], null);
    const bytes = takeFile(path);
    if (!bytes) return;
    store.set('game', toBase64(bytes));
    download(savedGameFile, bytes, 'application/octet-stream');
  }

  function openGameFrom(name, bytes) {
    const path = '/' + name;
    core.FS.writeFile(path, bytes);
    handler('quorrin_open_game', ['string'], [path], null);
    dropFile(path);
  }

  function saveTranscript() {
    const name = fileStem + '-transcript.txt';
    const path = '/' + name;
    dropFile(path);
    handler('quorrin_save_transcript', ['string'], [path], null);
    const bytes = takeFile(path);
    if (bytes) download(name, bytes, 'text/plain;charset=utf-8');
  }

  const keywordEdits = ['edtHelp', 'edtQuit', 'edtLook', 'edtGo', 'edtWest', 'edtEast', 'edtNorth', 'edtSouth'];
  const controlsForm = $('ControlsForm');
  function openControls() {
    handler('quorrin_controls_open', [], [], null);
    keywordEdits.forEach((id, index) => {
      $(id).value = text(core.ccall('quorrin_controls_keyword', 'number', ['number'], [index])) ?? '';
    });
    controlsForm.showModal();
    $(keywordEdits[0]).focus();
  }
  $('frmControls').addEventListener('submit', (event) => {
    event.preventDefault();
    keywordEdits.forEach((id, index) => core.ccall('quorrin_controls_edit', null, ['number', 'string'], [index, $(id).value]));
    if (!handler('quorrin_controls_ok')) return;
    const bytes = core.FS.readFile('/' + controlsFile);
    store.set('controls', toBase64(bytes));
    controlsForm.close();
  });
  $('btnCancel').addEventListener('click', () => controlsForm.close());
  // As in the game's dialog, Escape closes nothing: only Ok and Cancel do.
  controlsForm.addEventListener('cancel', (event) => event.preventDefault());
  controlsForm.addEventListener('close', () => {
    handler('quorrin_controls_closed', [], [], null);
    command.focus();
  });

  // The menus: a button opens its list, Up and Down move in it, Escape and Tab close it.
  function menu(buttonId, listId) {
    const button = $(buttonId);
    const list = $(listId);
    const items = () => Array.from(list.querySelectorAll('[role=menuitem]'));
    const open = (focusLast) => {
      list.hidden = false;
      button.setAttribute('aria-expanded', 'true');
      const all = items();
      all[focusLast ? all.length - 1 : 0].focus();
    };
    const close = (refocus) => {
      list.hidden = true;
      button.setAttribute('aria-expanded', 'false');
      if (refocus) button.focus();
    };
    button.addEventListener('click', () => (list.hidden ? open(false) : close(false)));
    button.addEventListener('keydown', (event) => {
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        event.preventDefault();
        open(event.key === 'ArrowUp');
      }
    });
    list.addEventListener('keydown', (event) => {
      const all = items();
      const at = all.indexOf(document.activeElement);
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        event.preventDefault();
        all[(at + (event.key === 'ArrowDown' ? 1 : all.length - 1)) % all.length].focus();
      } else if (event.key === 'Escape') {
        event.preventDefault();
        close(true);
      } else if (event.key === 'Tab') {
        close(false);
      }
    });
    list.addEventListener('focusout', (event) => {
      if (!list.contains(event.relatedTarget) && event.relatedTarget !== button) close(false);
    });
    list.addEventListener('click', () => close(false));
  }

  // A menu item runs its handler and gives the focus back to the command box.
  function item(id, action) {
    $(id).addEventListener('click', () => {
      action();
      if (!$('frmCommand').hidden && !controlsForm.open) command.focus();
    });
  }

  function wireMenus() {
    menu('mnuGame', 'lstGame');
    menu('mnuOptions', 'lstOptions');
    item('itmNewGame', () => handler('quorrin_new_game', [], [], null));
    item('itmSaveGame', saveGame);
    item('itmOpenGame', () => $('dlgOpen').click());
    item('itmOpenKeptGame', () => {
      const kept = store.get('game');
      if (kept === null) {
        alert('No game has been saved in this browser for this page yet.');
        return;
      }
      openGameFrom(savedGameFile, fromBase64(kept));
    });
    item('itmSaveTranscript', saveTranscript);
    item('itmExit', () => handler('quorrin_close_query'));
    item('Controls1', openControls);
    $('dlgOpen').addEventListener('change', async () => {
      const file = $('dlgOpen').files[0];
      $('dlgOpen').value = '';
      if (file) openGameFrom(file.name, new Uint8Array(await file.arrayBuffer()));
      command.focus();
    });
  }

  function wireCommandBox() {
    $('frmCommand').addEventListener('submit', (event) => {
      event.preventDefault();
      handler('quorrin_enter', ['string'], [command.value]);
      if (!$('frmCommand').hidden) command.focus();
    });
    command.addEventListener('keydown', (event) => {
      if (event.key !== 'ArrowUp' && event.key !== 'ArrowDown') return;
      event.preventDefault();
      const line = text(event.key === 'ArrowUp'
        ? core.ccall('quorrin_history_older', 'number', ['string'], [command.value])
        : core.ccall('quorrin_history_newer', 'number', [], []));
      if (line !== null) command.value = line;
    });
    $('btnStartAgain').addEventListener('click', start);
  }

  function start() {
    const keywords = store.get('controls');
    core.FS.writeFile('/' + controlsFile, keywords === null ? fromBase64(game.controls) : fromBase64(keywords));
    handler('quorrin_start', ['string', 'string', 'string'], [mapFile, controlsFile, null], null);
    if (!$('frmCommand').hidden) command.focus();
  }

  const page = {
    askYesNo: (question) => confirm(question),
    gameEnded: () => {},
    showError: (message) => alert(message),
    commandAnswered: () => {
      command.value = '';
      command.focus();
    },
    logCleared: () => view.cleared(),
    logAppended: (text) => view.appended(text),
    lastLineReplaced: (line) => view.replacedLast(line),
  };

  const wasmBinary = fromBase64($('quorrin-wasm').textContent);
  QuorrinPlayer({ page, wasmBinary, print: () => {}, printErr: () => {} }).then((module) => {
    core = module;
    core.FS.chdir('/');
    core.FS.mkdir('/Fajl');
    core.FS.writeFile('/' + mapFile, fromBase64(game.map));
    wireMenus();
    wireCommandBox();
    window.quorrinLogText = () => view.text();
    start();
    performance.mark('quorrin-first-room');
    document.documentElement.dataset.ready = 'true';
  });
})();
