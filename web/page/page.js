// The page around the game core: it draws the status log, passes typed lines and
// menu items to the core, and keeps saved games and the keywords in the browser.
'use strict';
(function () {
  const game = JSON.parse(document.getElementById('quorrin-game').textContent);
  const mapFile = 'Fajl/Sobe';
  const controlsFile = 'Controls.txt';
  const $ = (id) => document.getElementById(id);
  let log = $('memStatus');
  const command = $('txtCommand');
  const spoken = $('lblReply');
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
  // In pieces: the bytes of a large keyword file as one call's arguments overflow the stack.
  const toBase64 = (bytes) => {
    const piece = 0x8000;
    let raw = '';
    for (let i = 0; i < bytes.length; i += piece) raw += String.fromCharCode.apply(null, bytes.subarray(i, i + piece));
    return btoa(raw);
  };

  // The log, one text node a line with its line feed (a CR LF ends a line), in a box
  // that keeps white space: its innerText and what is copied from it are its lines,
  // blank ones and tabs included. The log is no live region: a screen reader hears
  // the replies from spoken (below), so neither the echo nor the prompt is spoken.
  const view = {
    terminated: false,
    heldCr: false,
    open() { return log.lastChild !== null && !this.terminated; },
    // A fresh box: emptied line by line, the log would tell a screen reader of each line gone.
    cleared() {
      const fresh = log.cloneNode(false);
      const focused = document.activeElement === log;
      log.replaceWith(fresh);
      log = fresh;
      if (focused) log.focus();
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
      pieces.forEach((piece, index) => {
        if (index > 0) {
          log.lastChild.appendData('\n');
          this.terminated = true;
          // A final CR LF ends the last line without starting another.
          if (index === pieces.length - 1 && piece === '') return;
        }
        if (this.open()) {
          log.lastChild.appendData(piece);
        } else {
          log.appendChild(document.createTextNode(piece));
          this.terminated = false;
        }
      });
    },
    // The last line is the one before a final CR LF too, so which one it is needs no telling.
    replacedLast(line) {
      this.heldCr = false;
      if (log.lastChild === null) log.appendChild(document.createTextNode(line));
      else log.lastChild.data = line + (this.terminated ? '\n' : '');
    },
    handlerDone() {
      log.scrollTop = log.scrollHeight;
    },
    // The log's text as the game's transcript files have it: a line feed after each line.
    text: () => log.textContent,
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
  const call = (name) => core.ccall(name, 'number', [], []);

  const ended = () => call('quorrin_ended') === 1;

  // What the last handler wrote for a screen reader (its lines end in CR LF, or null for
  // nothing), and whether it showed one of the browser's boxes.
  let reply = null;
  let boxed = false;

  // Every handler of the core runs through here: the log is scrolled to its end, its
  // reply is kept for tell, and a game that has ended lets the page offer a new run.
  function handler(name, types = [], values = [], returns = 'number') {
    boxed = false;
    const result = core.ccall(name, returns, types, values);
    reply = text(call('quorrin_reply'));
    view.handlerDone();
    showEnded(ended());
    return result;
  }

  // The page painted, and a pause for a screen reader to take what came before (the
  // reply before a question, the focus that moved): a box asked at once would cover a
  // log that was never painted, and a focus that moves silences what was said before it.
  const readerPause = 300;
  const loaded = new Promise((resolve) => {
    if (document.readyState === 'complete') resolve();
    else window.addEventListener('load', resolve, { once: true });
  });
  const shown = () => loaded.then(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, readerPause))));

  // What a screen reader hears: each reply whole and once, as the game's window speaks
  // it, from a live region of its own that shows nothing. Orca drops a text equal to the
  // one it took last, so every other reply ends in a blank, which nobody hears.
  let trailingBlank = false;
  function say(words) {
    trailingBlank = !trailingBlank;
    const said = document.createElement('p');
    said.textContent = words.replaceAll('\r\n', '\n') + (trailingBlank ? ' ' : '');
    spoken.replaceChildren(said);
  }
  // The last handler's reply: at once after a typed command, and once the page has
  // settled after anything that moved the focus. After a box of the browser's own, Orca
  // takes the page's live regions again only at the next key, so the reply also becomes
  // the command box's description, which it speaks when it changes (the next key in the
  // box takes it away). A reply told later gives way to one told since.
  let told = 0;
  function tell(atOnce = false) {
    const words = reply;
    const afterBox = boxed;
    reply = null;
    const telling = ++told;
    if (words === null) return;
    if (afterBox) command.removeAttribute('aria-description');
    if (atOnce && !afterBox) {
      say(words);
      return;
    }
    shown().then(() => {
      if (telling !== told) return;
      say(words);
      if (afterBox && document.activeElement === command) command.setAttribute('aria-description', words);
    });
  }

  // Input to the page while a question waits (from the handler that leaves it until
  // the reply before it is shown, to the question) is dropped, as the game's window
  // takes none under a box.
  let waiting = false;
  const unlessWaiting = (action) => (...input) => {
    if (!waiting) action(...input);
  };
  async function askWhenShown(name) {
    waiting = true;
    await shown();
    waiting = false;
    handler(name, [], [], null);
    tell();
  }

  function showEnded(isEnded) {
    $('frmCommand').hidden = isEnded;
    $('pnlEnded').hidden = !isEnded;
    if (isEnded) $('btnStartAgain').focus();
  }

  // Letters and digits of any script name the files; runs of anything else become one dash.
  const fileStem = (game.title.normalize('NFC').replace(/[^\p{L}\p{M}\p{N}]+/gu, '-').replace(/^-|-$/g, '')
    || 'quorrin').toLowerCase();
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

  // An upload is a file of the page's folder while the game opens it. The page's own
  // stay as they are: a folder of the same name is opened as it is (the game says it
  // cannot read it), and a file of the same name is put back afterwards.
  function openGameFrom(name, bytes) {
    const path = '/' + name;
    const found = core.FS.analyzePath(path);
    if (found.exists && core.FS.isDir(found.object.mode)) {
      handler('quorrin_open_game', ['string'], [path], null);
      return;
    }
    const own = found.exists ? core.FS.readFile(path) : null;
    core.FS.writeFile(path, bytes);
    handler('quorrin_open_game', ['string'], [path], null);
    if (own) core.FS.writeFile(path, own);
    else dropFile(path);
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
    tell();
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
    $(id).addEventListener('click', unlessWaiting(() => {
      action();
      if (!$('frmCommand').hidden && !controlsForm.open) command.focus();
      tell();
    }));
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
    item('itmSaveTranscript', () => handler('quorrin_save_transcript', [], [], null));
    item('itmHint', () => handler('quorrin_hint', [], [], null));
    // The quit question, as the window asks it when it is closed; Yes ends the game.
    item('itmExit', () => askWhenShown('quorrin_close_query'));
    item('Controls1', openControls);
    $('dlgOpen').addEventListener('change', async () => {
      const file = $('dlgOpen').files[0];
      $('dlgOpen').value = '';
      if (!file) return;
      const bytes = new Uint8Array(await file.arrayBuffer());
      unlessWaiting(openGameFrom)(file.name, bytes);
      command.focus();
      tell();
    });
  }

  function enter() {
    handler('quorrin_enter', ['string'], [command.value]);
    tell(true);
    // The question whether to play again comes after the winning reply is shown.
    if (call('quorrin_end_of_game_due') === 1) askWhenShown('quorrin_end_of_game_check');
    if (!$('frmCommand').hidden) command.focus();
  }

  function wireCommandBox() {
    $('frmCommand').addEventListener('submit', (event) => {
      event.preventDefault();
      unlessWaiting(enter)();
    });
    // Up and Down go through the lines typed; with Alt, the replies are heard again.
    command.addEventListener('keydown', (event) => {
      command.removeAttribute('aria-description');
      if (event.key !== 'ArrowUp' && event.key !== 'ArrowDown') return;
      event.preventDefault();
      const older = event.key === 'ArrowUp';
      if (event.altKey) {
        const again = text(call(older ? 'quorrin_reply_older' : 'quorrin_reply_newer'));
        if (again !== null) say(again);
        return;
      }
      const line = text(older
        ? core.ccall('quorrin_history_older', 'number', ['string'], [command.value])
        : call('quorrin_history_newer'));
      if (line !== null) command.value = line;
    });
    $('btnStartAgain').addEventListener('click', unlessWaiting(start));
  }

  function start() {
    const keywords = store.get('controls');
    core.FS.writeFile('/' + controlsFile, keywords === null ? fromBase64(game.controls) : fromBase64(keywords));
    handler('quorrin_start', ['string', 'string', 'string'], [mapFile, controlsFile, null], null);
    if (!$('frmCommand').hidden) command.focus();
    tell();
  }

  const page = {
    askYesNo: (question) => {
      boxed = true;
      return confirm(question);
    },
    gameEnded: () => {},
    showError: (message) => {
      boxed = true;
      alert(message);
    },
    commandAnswered: () => {
      command.value = '';
      command.focus();
    },
    logCleared: () => view.cleared(),
    logAppended: (text) => view.appended(text),
    lastLineReplaced: (line) => view.replacedLast(line),
    saveTranscript: (bytes) => download(fileStem + '-transcript.txt', bytes, 'text/plain;charset=utf-8'),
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
