// The page's start: the module's loading, with its progress and failures, the page's controls and
// the stories' hooks. Served as a file of its own beside index.html, so that a host's strict
// security policy (no inline script) lets it run.

// What the page's stories read: when the launcher was first on screen, when the games' pictures
// and the sounds had come (`loaded`, `picturesMs`, `loadedMs`), how many ticks ran and how often
// the page woke the box set.
var tolvane = {};
tolvane.ready = new Promise(function(resolve) { tolvane.resolveReady = resolve; });
tolvane.loaded = new Promise(function(resolve) { tolvane.resolveLoaded = resolve; });
var byId = function(id) { return document.getElementById(id); };
// The module's name and its size as built, which the build writes here.
var wasmFile = '%WASM_FILE%', wasmBytes = Number('%WASM_BYTES%') || 0;
// What the launcher needs not: the games' pictures, then the sounds, each a tar file of the
// assets' own files, and their sizes as built.
var later = [{ file: '%PICTURES_FILE%', bytes: Number('%PICTURES_BYTES%') || 0 },
             { file: '%SOUNDS_FILE%', bytes: Number('%SOUNDS_BYTES%') || 0 }];

// The box set could not be loaded: the page says why, in words, and offers to try again.
function unloaded(why) {
  byId('loading').hidden = true;
  byId('unloaded-why').textContent = why;
  byId('unloaded').hidden = false;
  byId('retry').focus();
}
function megabytes(bytes) { return (bytes / 1e6).toFixed(1) + ' MB'; }
// The bytes come over the network, compressed as the server sends them, against the size it
// announces; the bar never moves back.
var shownBytes = 0;
function showProgress(received, total) {
  shownBytes = Math.max(shownBytes, received);
  total = Math.max(total, shownBytes);
  byId('progress').value = total ? shownBytes / total : 0;
  byId('received').textContent = megabytes(shownBytes) + (total ? ' of ' + megabytes(total) : '');
}
// The module compiled as it comes. `progress` hears the bytes received over the network and the
// total the server announces (its Content-Length, the compressed size when it compresses), at most
// every tenth of a second and at the end. The body is read decoded: the bytes that crossed the
// network so far are those decoded times the share the compressed size is of the size as built
// (`bytes`), whole at the end. This function also runs in a worker of its own, so it uses
// nothing of the page.
function compileModule(url, bytes, progress) {
  var name = url.split('/').pop();
  return fetch(url).then(function(response) {
    if (!response.ok)
      throw new Error(name + ': the server answered ' + response.status + ' ' + response.statusText);
    var announced = Number(response.headers.get('Content-Length')) || 0;
    var encoded = !!response.headers.get('Content-Encoding') && announced > 0 && bytes > 0;
    var total = announced || bytes;
    var sent = function(decoded, whole) {
      return encoded ? (whole ? announced : Math.min(announced, Math.round(decoded * announced / bytes))) : decoded;
    };
    var reader = response.clone().body.getReader(), received = 0, shownAt = 0;
    (function count() {
      reader.read().then(function(piece) {
        if (piece.done) return progress(sent(received, true), Math.max(total, sent(received, true)));
        received += piece.value.length;
        if (performance.now() - shownAt >= 100) {
          shownAt = performance.now();
          progress(sent(received), Math.max(total, sent(received)));
        }
        count();
      }, function() {});
    })();
    // A host that sends the module under another type still has it compiled.
    if (response.headers.get('Content-Type') !== 'application/wasm')
      response = new Response(response.body, { headers: { 'Content-Type': 'application/wasm' } });
    return WebAssembly.compileStreaming(response).catch(function(error) {
      if (!(error instanceof WebAssembly.CompileError)) throw error;
      throw new Error(name + ': it could not be compiled (' + error.message
                      + '); the box set needs a browser of 2022 or later.');
    });
  }, function() {
    throw new Error(name + ': the network failed; check the connection');
  });
}
// The module is fetched and compiled by a worker, which hands it over compiled, so that the page
// answers its visitor all the while. Where no worker can start (a host's security policy may
// forbid it), the page compiles it itself.
function moduleFromWorker() {
  var url = new URL(wasmFile, location.href).href;
  return new Promise(function(resolve, reject) {
    var worker;
    var here = function() {
      if (worker) worker.terminate();
      compileModule(url, wasmBytes, showProgress).then(resolve, reject);
    };
    try {
      worker = new Worker(URL.createObjectURL(new Blob([compileModule + '\n'
        + 'onmessage = function(event) {\n'
        + '  compileModule(event.data.url, event.data.bytes, function(received, total) {\n'
        + '    postMessage({ received: received, total: total });\n'
        + '  })\n'
        + '    .then(function(module) { postMessage({ module: module }); },\n'
        + '          function(error) { postMessage({ failure: error.message }); });\n'
        + '};\n'], { type: 'text/javascript' })));
    } catch (error) {
      return here();
    }
    worker.onerror = function(event) { event.preventDefault(); here(); };
    worker.onmessage = function(event) {
      var said = event.data;
      if ('received' in said) return showProgress(said.received, said.total);
      worker.terminate();
      if (said.module) resolve(said.module);
      else reject(new Error(said.failure));
    };
    worker.postMessage({ url: url, bytes: wasmBytes });
  });
}

// A tar file's bytes, fetched with its progress told as the module's is.
function fetchBytes(url, bytes, progress) {
  var name = url.split('/').pop();
  return fetch(url).then(function(response) {
    if (!response.ok)
      throw new Error(name + ': the server answered ' + response.status + ' ' + response.statusText);
    var announced = Number(response.headers.get('Content-Length')) || 0;
    var share = response.headers.get('Content-Encoding') && announced && bytes ? announced / bytes : 1;
    var total = announced || bytes, reader = response.body.getReader(), pieces = [], received = 0;
    return (function read() {
      return reader.read().then(function(piece) {
        if (piece.done) return new Blob(pieces).arrayBuffer();
        pieces.push(piece.value);
        received += piece.value.length;
        progress(Math.min(total, Math.round(received * share)), total);
        return read();
      });
    })();
  }, function() {
    throw new Error(name + ': the network failed; check the connection');
  });
}
// Each file of a tar file, by its path without the extension ("Starbreach1/Picture").
function untar(buffer, each) {
  var bytes = new Uint8Array(buffer);
  var text = function(from, to) {
    var end = from;
    while (end < to && bytes[end]) ++end;
    return String.fromCharCode.apply(null, bytes.subarray(from, end));
  };
  for (var at = 0; at + 512 <= bytes.length && bytes[at];) {
    var size = parseInt(text(at + 124, at + 136), 8) || 0;
    var type = bytes[at + 156];
    if (type === 48 || type === 0) each(text(at, at + 100).replace(/\.[a-z]+$/, ''), bytes.subarray(at + 512, at + 512 + size));
    at += 512 + Math.ceil(size / 512) * 512;
  }
}
// The games' pictures and the sounds, one after the other once the launcher shows, into the
// program's memory; the service worker, which stores every file for offline play, starts after
// them, so that it finds them all in the browser's cache rather than fetching them again. Without
// the pictures no game can be played, and the page says why; without the sounds the box set
// plays on silent, after one line on the console.
function fetchLater() {
  var unpacked = function(pack) {
    return fetchBytes(new URL(pack.file, location.href).href, pack.bytes, function(received, total) {
      if (!byId('loading').hidden) showProgress(received, total);
    }).then(function(buffer) {
      untar(buffer, function(name, bytes) {
        var room = Module.ccall('web_asset_room', 'number', ['string', 'number'], [name, bytes.length]);
        Module.HEAPU8.set(bytes, room);
      });
    });
  };
  unpacked(later[0]).then(function() {
    tolvane.picturesMs = performance.now();
    Module._web_pictures_arrived();
    return unpacked(later[1]).catch(function(error) { console.error('tolvane: no sound: ' + error.message); });
  }).then(function() {
    tolvane.loadedMs = performance.now();
    tolvane.resolveLoaded();
  }, function(error) { unloaded(error.message); }).then(keepForOffline);
}

var Module = {
  instantiateWasm: function(imports, instantiated) {
    moduleFromWorker()
      .then(function(module) {
        // The program starts in a turn of its own, after the instance is made.
        return WebAssembly.instantiate(module, imports).then(function(instance) {
          setTimeout(function() { instantiated(instance, module); }, 0);
        });
      })
      .catch(function(error) { unloaded(error.message); });
    return {};
  },
  onReady: function() {
    byId('loading').hidden = true;
    byId('pause').disabled = false;
    byId('sound').disabled = false;
    byId('journal').removeAttribute('aria-disabled');
    byId('replay').disabled = false;
    byId('replay-speed').disabled = false;
    if (tolvane.startMs === undefined) {
      tolvane.startMs = performance.now();
      fetchLater();
    }
    tolvane.resolveReady();
  },
  // Input waits for the games' pictures: the page shows how much of them has come.
  onWaiting: function(waiting) {
    if (waiting && byId('loading').hidden) shownBytes = 0;
    byId('loading').classList.add('later');
    byId('loading').hidden = !waiting;
  },
  onEnded: function() {
    byId('pause').disabled = true;
    byId('ended').hidden = false;
    byId('restart').focus();
  },
  // A fault of the program's own: a failure that left a handler (onFailure), or a broken check,
  // which aborts the program (onAbort). Either way the box set stops and the page says why.
  onFailure: function(what) {
    document.querySelectorAll('#desktop .window').forEach(function(frame) { frame.remove(); });
    byId('pause').disabled = true;
    byId('replay').disabled = true;
    byId('replay-stop').hidden = true;
    byId('failure').textContent = what;
    byId('failed').hidden = false;
    byId('reload').focus();
  },
  // A replay plays, is over, or a file was refused, which changes nothing else: the footer says
  // so. While a replay plays the page's Stop stops it; once it is over, the same button starts
  // the box set afresh for the player.
  onReplay: function(playing, refused, said) {
    byId('replay-said').textContent = said;
    byId('replay-said').title = said;
    if (refused) return;
    byId('ended').hidden = true;
    byId('pause').disabled = false;
    var stop = byId('replay-stop');
    stop.hidden = false;
    stop.dataset.playing = playing ? 'true' : 'false';
    stop.textContent = playing ? 'Stop the replay' : 'Play the box set';
  },
  onAbort: function(what) { Module.onFailure(tolvane.lastError || String(what)); },
  // The box set cannot start, though the module came: a font it carries cannot be read.
  onUnloaded: function(why) { unloaded(why); },
  printErr: function(text) {
    tolvane.lastError = text;
    console.error(text);
  },
};
Object.defineProperty(tolvane, 'ticks', { get: function() { return Module._web_ticks(); } });
Object.defineProperty(tolvane, 'paused', { get: function() { return !!Module._web_paused(); } });
// The state of every window in play, as the runner's `dump` prints it, or null when none plays.
Object.defineProperty(tolvane, 'state', { get: function() {
  var text = Module.UTF8ToString(Module._web_state());
  return text ? JSON.parse(text) : null;
} });
Object.defineProperty(tolvane, 'rounds', { get: function() { return Module._web_rounds(); } });
// The sounds started so far, by name, and the loops playing now.
Object.defineProperty(tolvane, 'sound', { get: function() {
  var sounds = Module.sounds;
  var loops = [2, 3].map(function(channel) { return sounds.channels[channel]; })
                    .filter(function(entry) { return entry && entry.source; })
                    .map(function(entry) { return entry.name; });
  return { heard: Object.assign({}, sounds.heard), loops: loops, running: !!sounds.context && sounds.context.state === 'running' };
} });
tolvane.ticksOf = function(window) { return Module.ccall('web_ticks_of', 'number', ['string'], [window]); };

// The page's controls; none does anything before the box set is ready.
var ready = function() { return !byId('journal').hasAttribute('aria-disabled'); };
// The journal of the session so far, as a file: `tolvane-script FILE` replays it tick for tick.
byId('journal').addEventListener('click', function(event) {
  event.preventDefault();
  if (!ready()) return;
  var text = Module.UTF8ToString(Module._web_journal());
  var link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
  link.download = 'tolvane-journal.txt';
  link.click();
  setTimeout(function() { URL.revokeObjectURL(link.href); }, 0);
});
document.querySelectorAll('[data-setting="pause"]').forEach(function(button) {
  button.addEventListener('click', function() { if (ready() && !byId('pause').disabled) Module._web_pause_button(); });
});
document.querySelectorAll('[data-setting="sound"]').forEach(function(button) {
  button.addEventListener('click', function() { if (ready()) Module._web_sound_button(); });
});
// The whole screen for the page, where the browser offers it; the button shows whether the page
// has it, and leaving it (also with the browser's Escape) shows that too. The windows fit the new
// room (page.js).
if (document.fullscreenEnabled) {
  byId('fullscreen').hidden = false;
  byId('fullscreen').addEventListener('click', function() {
    var asked = document.fullscreenElement ? document.exitFullscreen() : document.documentElement.requestFullscreen();
    asked.catch(function(error) { console.info('No full screen: ' + error.message); });
  });
  document.addEventListener('fullscreenchange', function() {
    byId('fullscreen').setAttribute('aria-pressed', document.fullscreenElement ? 'true' : 'false');
  });
}
byId('reload').addEventListener('click', function() { location.reload(); });
byId('retry').addEventListener('click', function() { location.reload(); });
// A fresh run of the box set for the player, after an end or a replay.
function startAgain() {
  byId('ended').hidden = true;
  byId('pause').disabled = false;
  byId('replay-stop').hidden = true;
  byId('replay-said').textContent = '';
  Module._web_start();
}
byId('restart').addEventListener('click', startAgain);

// A journal (the page's own, or the desktop's from `tolvane --record`) or any script replayed on the
// windows, from the file picker or dropped on the page: the program checks the whole file, then
// plays it in a fresh run of the box set at the speed chosen (web/PageReplay.h).
function replayFile(file) {
  file.arrayBuffer().then(function(bytes) {
    var at = Module._web_replay_buffer(bytes.byteLength);
    Module.HEAPU8.set(new Uint8Array(bytes), at);
    Module.ccall('web_replay', null, ['string', 'number'], [file.name, Number(byId('replay-speed').value)]);
  }, function(error) {
    var said = file.name + ' is not replayed: it could not be read (' + error.message + ')';
    byId('said').textContent = said;
    Module.onReplay(false, true, said);
  });
}
byId('replay').addEventListener('click', function() { if (ready() && !byId('replay').disabled) byId('replay-file').click(); });
byId('replay-file').addEventListener('change', function(event) {
  var file = event.target.files[0];
  event.target.value = '';
  if (file && ready()) replayFile(file);
});
var draggingFiles = function(event) {
  return !!event.dataTransfer && Array.prototype.indexOf.call(event.dataTransfer.types, 'Files') >= 0;
};
document.addEventListener('dragover', function(event) { if (draggingFiles(event)) event.preventDefault(); });
document.addEventListener('drop', function(event) {
  if (!draggingFiles(event)) return;
  event.preventDefault();
  if (ready() && !byId('replay').disabled && event.dataTransfer.files.length) replayFile(event.dataTransfer.files[0]);
});
byId('replay-speed').addEventListener('change', function() {
  if (ready()) Module._web_replay_speed(Number(byId('replay-speed').value));
});
byId('replay-stop').addEventListener('click', function() {
  if (!ready()) return;
  if (byId('replay-stop').dataset.playing === 'true') Module._web_replay_stop();
  else startAgain();
});

// What keeps the box set from starting before anything is fetched, in words that say what to do,
// or nothing.
function cannotStart() {
  if (location.protocol === 'file:')
    return 'This page was opened as a file, and it needs a web server: serve its folder with any web server '
           + '(tools/serve-page build-web/dist does) and open the address it gives.';
  if (typeof WebAssembly !== 'object')
    return 'This browser cannot run WebAssembly, which the box set needs; a current browser can.';
  // The smallest module there is: a host's security policy that forbids WebAssembly refuses it.
  try {
    new WebAssembly.Module(new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
  } catch (error) {
    return 'This site\'s security policy (Content-Security-Policy) forbids WebAssembly, which the box set needs: '
           + 'its host must allow it with \'wasm-unsafe-eval\' in script-src.';
  }
  return '';
}

byId('loading').hidden = false;
var obstacle = cannotStart();
if (obstacle) {
  unloaded(obstacle);
} else {
  var program = document.createElement('script');
  program.src = '%JS_FILE%';
  program.async = true;
  program.onerror = function() { unloaded('%JS_FILE%: it could not be loaded from the server'); };
  document.body.append(program);
}
// After the first visit the page loads and plays offline (sw.js).
function keepForOffline() {
  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('sw.js').catch(function(error) { console.info('No offline play: ' + error.message); });
}
