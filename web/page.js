// The page's small desktop: a frame for every window of the box set, with a title bar holding its
// caption and a close button, dragged by its title bar (with the mouse or a finger), raised and
// made active by a click or by the keyboard's focus. The program draws each window's client area;
// the frames, the pointer, the focus and the notices are this file's.
//
// Each frame is a dialog named by its caption and takes the focus; while the focus is on a frame
// (not on one of the page's controls), the keys the box set uses go to that window and every other
// key stays the browser's. A polite live region says what changes for the whole box set.
//
// Each window is painted at the screen's density, which a zoom changes. Where the pointer is a
// finger, each window is drawn as large as it fits the screen whole (the program chooses the
// scale), and on-screen keys offer the keys of the active window: beside it on a screen wider than
// high, below it on one higher than wide, never over it. With a mouse the desktop scrolls instead.
mergeInto(LibraryManager.library, {
  $Desk: {
    frames: {}, // by window id: { frame, canvas, context, caption, title, close, placed }
    active: 0,
    topmost: 1,
    paused: false,
    pressed: {}, // by stage button (1 left, 2 right, 3 middle): the id of the window that took the press
    finger: null, // the finger that acts as the left button: { pointerId, id }
    dragging: null,
    reach: 100, // the width of a title bar that always stays on the page, in pixels
    border: 4, // a window's frame to its left and right together, and to its top and bottom
    // The room the on-screen keys take (page.css: 48-pixel keys, 6-pixel gaps and padding) with
    // 8 pixels either side: a column of four rows beside the window, two rows below it.
    padRoom: { beside: 184, below: 130 },
    padMargin: 8,
    repeat: null, // the on-screen key held down: { timer, code }

    desktop: function() { return document.getElementById('desktop'); },
    // The layer that holds the windows; its sizes and positions are in pixels of the page.
    layer: function() { return document.getElementById('windows'); },
    width: function() { return Desk.desktop().clientWidth; },
    height: function() { return Desk.desktop().clientHeight; },
    fingers: function() { return !!Desk.coarse && Desk.coarse.matches; },
    landscape: function() { return Desk.width() > Desk.height(); },

    // The height of a title bar: where the pointer is a finger, large enough for one, its close
    // button 44 pixels square, or 28 on a screen too low to spare that (a phone on its side).
    barHeight: function() {
      if (!Desk.fingers()) return 22;
      return Desk.height() < 480 ? 32 : 48;
    },

    showBars: function() {
      var layer = Desk.layer();
      layer.classList.toggle('coarse', Desk.fingers());
      layer.style.setProperty('--bar', Desk.barHeight() + 'px');
    },

    // The room the page has for a window, in pixels of the page: the desktop, less the on-screen
    // keys' room for a window that acts on keys where they are shown.
    room: function(keys) {
      var room = { left: 0, top: 0, width: Desk.width(), height: Desk.height() };
      if (keys && Desk.fingers()) {
        if (Desk.landscape()) room.width -= Desk.padRoom.beside;
        else room.height -= Desk.padRoom.below;
      }
      return room;
    },

    // The screen's pixels for each pixel of the design at which a window of `width` by `height`
    // fits its room whole, frame and title bar included; where the pointer is a mouse, the page
    // does not shrink the windows (a zoom enlarges them and the desktop scrolls to them).
    fittingDensity: function(width, height, keys) {
      if (!Desk.fingers()) return Infinity;
      var room = Desk.room(keys);
      var fit = Math.min((room.width - Desk.border) / width, (room.height - Desk.border - Desk.barHeight()) / height);
      return devicePixelRatio * Math.max(0, fit);
    },

    // The density or the room changed: the program chooses each window's scale afresh, and the
    // page places the windows and the keys in the new room.
    refit: function() {
      Desk.showBars();
      _web_scale_changed();
      for (var id in Desk.frames) Desk.showSize(Desk.frames[id]);
      if (Desk.fingers()) {
        for (var id in Desk.frames)
          if (!Desk.frames[id].frame.hidden) Desk.place(Desk.frames[id]);
      }
      Desk.keepAllReachable();
      Desk.showPad();
      if (Desk.paused || Desk.notice) Desk.showSaid();
    },

    // The browser numbers its buttons 0 left, 1 middle, 2 right; the stage 1, 3 and 2.
    stageButton: function(button) { return [1, 3, 2][button] || 0; },

    init: function() {
      if (Desk.ready) return;
      Desk.ready = true;
      document.addEventListener('keydown', Desk.onKeyDown);
      document.addEventListener('keyup', Desk.onKeyUp);
      Desk.watchGamepads();
      document.addEventListener('mouseup', Desk.onMouseUp);
      document.addEventListener('pointerup', Desk.onFingerUp);
      document.addEventListener('pointercancel', Desk.onFingerUp);
      Desk.desktop().addEventListener('contextmenu', function(event) { event.preventDefault(); });
      Desk.density = devicePixelRatio;
      Desk.watchDensity();
      addEventListener('resize', Desk.densityChanged);
      document.addEventListener('fullscreenchange', Desk.refit);
      Desk.coarse = matchMedia('(pointer: coarse)');
      Desk.coarse.addEventListener('change', Desk.refit);
      Desk.showBars();
      document.querySelectorAll('#pad [data-key]').forEach(function(button) {
        var code = Number(button.dataset.key);
        button.addEventListener('pointerdown', function(event) { Desk.onPadKeyDown(code, event); });
        button.addEventListener('pointerup', Desk.onPadKeyUp);
        button.addEventListener('pointercancel', Desk.onPadKeyUp);
        button.addEventListener('pointerleave', Desk.onPadKeyUp);
        // A click from the keyboard or a screen reader, which has no press of its own.
        button.addEventListener('click', function(event) { if (event.detail === 0) _web_key_down(code, 0, 0, 0, 0); });
      });
      Desk.fingerSettings();
    },

    // Pads, through the browser's Gamepad API in its standard layout. The browser tells of no press,
    // so the page looks at the pads once a frame, but only while one is connected and the page is in
    // sight: a page without a pad never wakes for them. Whatever changed since the last look goes
    // to the program, which alone decides what it means; a pad that is gone goes as a whole.
    gamepads: {}, // by the browser's index: { buttons: [pressed], axes: [value] } as last seen
    lookingAtGamepads: false,

    watchGamepads: function() {
      addEventListener('gamepadconnected', Desk.lookAtGamepadsSoon);
      addEventListener('gamepaddisconnected', Desk.lookAtGamepadsSoon);
      document.addEventListener('visibilitychange', Desk.lookAtGamepadsSoon);
      Desk.lookAtGamepadsSoon();
    },

    lookAtGamepadsSoon: function() {
      if (Desk.lookingAtGamepads || !navigator.getGamepads) return;
      Desk.lookingAtGamepads = true;
      requestAnimationFrame(Desk.lookAtGamepads);
    },

    lookAtGamepads: function() {
      Desk.lookingAtGamepads = false;
      var seen = {};
      Array.prototype.forEach.call(navigator.getGamepads(), function(pad) {
        if (!pad || !pad.connected || pad.mapping !== 'standard') return;
        seen[pad.index] = true;
        var last = Desk.gamepads[pad.index] || (Desk.gamepads[pad.index] = { buttons: [], axes: [] });
        Array.prototype.forEach.call(pad.buttons, function(button, index) {
          if (button.pressed === !!last.buttons[index]) return;
          last.buttons[index] = button.pressed;
          _web_pad_button(pad.index, index, button.pressed);
        });
        for (var axis = 0; axis < 2 && axis < pad.axes.length; ++axis) {
          if (pad.axes[axis] === (last.axes[axis] || 0)) continue;
          last.axes[axis] = pad.axes[axis];
          _web_pad_axis(pad.index, axis, pad.axes[axis]);
        }
      });
      for (var index in Desk.gamepads) {
        if (seen[index]) continue;
        delete Desk.gamepads[index];
        _web_pad_gone(Number(index));
      }
      if (Object.keys(seen).length && document.visibilityState === 'visible') Desk.lookAtGamepadsSoon();
    },

    // A key while the focus is on a window of the box set, and not on one of the page's controls:
    // the program takes the keys the box set uses, and the browser keeps its own use of the rest.
    onKeyDown: function(event) {
      var target = event.target;
      if (!target.closest || !target.closest('.window') || target.closest('button, a')) return;
      if (_web_key_down(event.keyCode, event.ctrlKey, event.altKey || event.metaKey, event.shiftKey, event.repeat))
        event.preventDefault();
    },

    // A key that comes up lets go of the mouse button it held, wherever the focus went meanwhile.
    onKeyUp: function(event) {
      _web_key_up(event.keyCode);
    },

    // The pixel density changes when the player zooms the page (the browser then also resizes the
    // page, in page pixels) or takes the browser to a screen of another density (the browser then
    // says that the present density no longer matches). Either way the program paints each window
    // afresh at the scale it now takes.
    watchDensity: function() {
      matchMedia('(resolution: ' + Desk.density + 'dppx)').addEventListener('change', Desk.densityChanged, { once: true });
    },

    densityChanged: function() {
      if (devicePixelRatio !== Desk.density) {
        Desk.density = devicePixelRatio;
        Desk.watchDensity();
      }
      Desk.refit();
    },

    raise: function(id) {
      var shown = Desk.frames[id];
      if (!shown) return;
      shown.frame.style.zIndex = ++Desk.topmost;
      for (var other in Desk.frames)
        Desk.frames[other].frame.classList.toggle('active', Number(other) === id);
      Desk.active = id;
      Desk.showPad();
    },

    // The player's click or focus went to a window: it comes to the front, and the program hears
    // that it has the keyboard.
    choose: function(id) {
      var changed = Desk.active !== id;
      Desk.raise(id);
      if (changed) _web_focus(id);
    },

    // Where a window opens the first time it is shown: its client area where its design puts it
    // (at the window's scale), or, for the others, the frame centred in its room; either way
    // inside the room as far as it fits, its title bar first.
    place: function(shown) {
      var room = Desk.room(shown.keys.length > 0);
      var frame = shown.frame;
      var left, top;
      if (shown.selfPlaced) {
        var scale = shown.canvas.offsetWidth / shown.width;
        left = Math.round(shown.clientLeft * scale) - shown.canvas.offsetLeft;
        top = Math.round(shown.clientTop * scale) - shown.canvas.offsetTop;
      } else {
        left = room.left + Math.round((room.width - frame.offsetWidth) / 2);
        top = room.top + Math.round((room.height - frame.offsetHeight) / 2);
      }
      left = Math.max(room.left, Math.min(left, room.left + room.width - frame.offsetWidth));
      top = Math.max(room.top, Math.min(top, room.top + room.height - frame.offsetHeight));
      frame.style.left = left + 'px';
      frame.style.top = top + 'px';
      shown.placed = true;
    },

    // A window can be dragged partly off the page but never out of reach: its title bar's height
    // and `reach` pixels of its width stay on the desktop.
    keepReachable: function(frame, left, top) {
      var bar = frame.firstChild.offsetHeight;
      var reach = Desk.reach;
      left = Math.min(Math.max(left, reach - frame.offsetWidth), Desk.width() - reach);
      top = Math.min(Math.max(top, 0), Desk.height() - bar);
      frame.style.left = Math.round(left) + 'px';
      frame.style.top = Math.round(Math.max(0, top)) + 'px';
    },

    keepAllReachable: function() {
      for (var id in Desk.frames) {
        var frame = Desk.frames[id].frame;
        if (!frame.hidden) Desk.keepReachable(frame, frame.offsetLeft, frame.offsetTop);
      }
    },

    // A press of the mouse anywhere on a window's frame gives it the focus, unless it is on the
    // close button, which takes the focus itself.
    onFrameDown: function(id, event) {
      var shown = Desk.frames[id];
      if (!shown) return;
      if (event.target !== shown.close) shown.frame.focus({ preventScroll: true });
      Desk.choose(id);
    },

    onCanvasDown: function(id, event) {
      var button = Desk.stageButton(event.button);
      event.preventDefault();
      Desk.onFrameDown(id, event);
      if (!button || !Desk.frames[id]) return;
      Desk.pressed[button] = id;
      var at = Desk.pointOn(Desk.frames[id], event.clientX, event.clientY);
      _web_mouse_down(id, at.x, at.y, button);
    },

    // A point of the page on a window's canvas, in pixels of the design.
    pointOn: function(shown, clientX, clientY) {
      var rect = shown.canvas.getBoundingClientRect();
      return { x: Math.floor((clientX - rect.left) * shown.width / rect.width),
               y: Math.floor((clientY - rect.top) * shown.height / rect.height) };
    },

    // The release goes to the window that took the press, wherever the pointer is now.
    onMouseUp: function(event) {
      Desk.release(Desk.stageButton(event.button), event.clientX, event.clientY);
    },

    release: function(button, clientX, clientY, cancelled) {
      var id = Desk.pressed[button];
      if (!id) return;
      delete Desk.pressed[button];
      var shown = Desk.frames[id];
      if (!shown) return;
      var at = Desk.pointOn(shown, clientX, clientY);
      var over = !cancelled && document.elementFromPoint(clientX, clientY) === shown.canvas;
      _web_mouse_up(id, at.x, at.y, button, over);
    },

    // A finger (or a pen) on a window's picture is the left mouse button: pressed while it
    // touches, released when it lifts. Only the first finger counts; the mouse has its own events,
    // which the browser then does not make up from the touch.
    onFingerDown: function(id, event) {
      if (event.pointerType === 'mouse') return;
      event.preventDefault();
      if (!event.isPrimary || Desk.finger || Desk.pressed[1]) return;
      Desk.finger = { pointerId: event.pointerId, id: id };
      Desk.onCanvasDown(id, { button: 0, target: event.target, clientX: event.clientX, clientY: event.clientY,
                              preventDefault: function() {} });
    },

    onFingerUp: function(event) {
      var finger = Desk.finger;
      if (!finger || finger.pointerId !== event.pointerId) return;
      Desk.finger = null;
      Desk.release(1, event.clientX, event.clientY, event.type === 'pointercancel');
    },

    // A title bar drags its window, by the mouse's left button or by a finger.
    onBarDown: function(id, event) {
      var shown = Desk.frames[id];
      if (!shown || event.button !== 0 || event.target === shown.close) return;
      event.preventDefault();
      Desk.onFrameDown(id, event);
      var bar = event.currentTarget;
      bar.setPointerCapture(event.pointerId);
      Desk.dragging = { pointerId: event.pointerId, frame: shown.frame, x: event.clientX, y: event.clientY,
                        left: shown.frame.offsetLeft, top: shown.frame.offsetTop };
    },

    onBarMove: function(event) {
      var drag = Desk.dragging;
      if (!drag || drag.pointerId !== event.pointerId) return;
      Desk.keepReachable(drag.frame, drag.left + event.clientX - drag.x, drag.top + event.clientY - drag.y);
    },

    onBarUp: function(event) {
      if (Desk.dragging && Desk.dragging.pointerId === event.pointerId) Desk.dragging = null;
    },

    // A window's canvas holds the pixels the program paints for it at the window's scale, one for
    // each pixel of the screen: on the page it is as large as they are at the screen's density.
    // `width` and `height`: the client area in pixels of the design, to which presses are mapped.
    size: function(shown, width, height, canvasWidth, canvasHeight) {
      var canvas = shown.canvas;
      shown.width = width;
      shown.height = height;
      canvas.width = canvasWidth;
      canvas.height = canvasHeight;
      canvas.dataset.width = width;
      canvas.dataset.height = height;
      Desk.showSize(shown);
    },

    showSize: function(shown) {
      shown.canvas.style.width = shown.canvas.width / devicePixelRatio + 'px';
      shown.canvas.style.height = shown.canvas.height / devicePixelRatio + 'px';
    },

    caption: function(shown) { return shown.caption + (Desk.paused ? ' (paused)' : ''); },

    // The caption, where the page shows it and where a screen reader hears it.
    name: function(shown) {
      var caption = Desk.caption(shown);
      shown.title.textContent = caption;
      shown.frame.setAttribute('aria-label', caption);
      shown.canvas.setAttribute('aria-label', 'Picture of ' + shown.caption);
      shown.close.setAttribute('aria-label', 'Close ' + shown.caption);
    },

    // While the box set is paused every shown window is dimmed and says how to go on; a notice
    // stands over the active window for a moment (as long as on the desktop). The words are the
    // desktop's; the canvas underneath keeps the window's own pixels.
    showSaid: function() {
      for (var id in Desk.frames) {
        var shown = Desk.frames[id];
        var notice = Desk.notice && shown.frame.classList.contains('active') ? Desk.notice : '';
        shown.said.hidden = !Desk.paused && !notice;
        shown.said.classList.toggle('paused', !!Desk.paused);
        shown.said.style.top = shown.canvas.offsetTop + 'px';
        shown.said.style.height = shown.canvas.offsetHeight + 'px';
        var lines = (Desk.paused ? ['Paused', 'Press Pause to go on'] : []).concat(notice ? [notice] : []);
        shown.said.replaceChildren.apply(shown.said, lines.map(function(line, i) {
          var span = document.createElement('span');
          span.textContent = line;
          if (i === 0) span.className = 'first';
          return span;
        }));
      }
    },

    tell: function(notice) {
      clearTimeout(Desk.noticeTimer);
      Desk.notice = notice;
      Desk.showSaid();
      Desk.noticeTimer = setTimeout(function() { Desk.notice = ''; Desk.showSaid(); }, 1500);
    },

    // What a sighted player notices when a window's words change: a message that comes with a
    // window (a result), a label that appears (a splat), the lives going down. A caption that
    // only counts on, as the time or the score, is not said.
    noticed: function(before, after) {
      var lives = function(word) { return /lives/i.test(word.name); };
      if (!before)
        return after.filter(function(word) { return word.kind === 'label' && /message/i.test(word.name); })
                    .map(function(word) { return word.caption; });
      var said = [];
      after.forEach(function(word) {
        if (word.kind !== 'label') return;
        var was = before.filter(function(other) { return other.name === word.name; })[0];
        if (!was) said.push(lives(word) ? 'Lives: ' + word.caption : word.caption);
        else if (was.caption !== word.caption && lives(word)) said.push('Lives: ' + word.caption);
      });
      return said;
    },

    // Says a change of the whole box set to a screen reader, politely.
    say: function(text) {
      var said = document.getElementById('said');
      if (said) said.textContent = text;
    },

    // The page's buttons for a setting, in the footer and among the on-screen keys, show it.
    showPressed: function(setting, pressed) {
      document.querySelectorAll('[data-setting="' + setting + '"]').forEach(function(button) {
        button.setAttribute('aria-pressed', pressed ? 'true' : 'false');
      });
    },

    // The on-screen keys: shown while the pointer is a finger and the active window acts on keys,
    // with the keys it acts on.
    showPad: function() {
      var pad = document.getElementById('pad');
      if (!pad || !Desk.coarse) return;
      var shown = Desk.frames[Desk.active];
      var keys = shown && !shown.frame.hidden && Desk.fingers() ? shown.keys : [];
      pad.querySelectorAll('[data-key]').forEach(function(button) {
        button.hidden = keys.indexOf(Number(button.dataset.key)) < 0;
      });
      pad.hidden = keys.length === 0;
      if (!pad.hidden) Desk.placePad();
    },

    // The keys stand in the room the windows that act on keys leave them: beside the window at
    // the desktop's right on a screen wider than high, below it at the desktop's foot on one higher
    // than wide.
    placePad: function() {
      var pad = document.getElementById('pad');
      if (!pad || pad.hidden) return;
      var landscape = Desk.landscape();
      pad.classList.toggle('beside', landscape);
      var area = Desk.desktop().getBoundingClientRect();
      var width = pad.offsetWidth, height = pad.offsetHeight, margin = Desk.padMargin;
      if (landscape) {
        pad.style.left = area.right - width - margin + 'px';
        pad.style.top = area.top + Math.max(0, (area.height - height) / 2) + 'px';
      } else {
        pad.style.left = area.left + Math.max(0, (area.width - width) / 2) + 'px';
        pad.style.top = area.bottom - height - margin + 'px';
      }
    },

    // An on-screen key is a key of the keyboard: pressed once, then repeated while held, as the
    // desktop's auto-repeat does.
    onPadKeyDown: function(code, event) {
      event.preventDefault();
      Desk.onPadKeyUp();
      _web_key_down(code, 0, 0, 0, 0);
      Desk.repeat = { pointerId: event.pointerId, timer: setTimeout(function again() {
        _web_key_down(code, 0, 0, 0, 1);
        Desk.repeat.timer = setTimeout(again, 33);
      }, 500) };
    },

    // A key held lets go when the finger that holds it lifts, not when another one does.
    onPadKeyUp: function(event) {
      if (event && Desk.repeat && event.pointerId !== Desk.repeat.pointerId) return;
      if (Desk.repeat) clearTimeout(Desk.repeat.timer);
      Desk.repeat = null;
    },

    // Pause and Sound among the on-screen keys act as a finger presses them, each touch point on
    // its own: a browser makes no click of a tap while another finger is down, as one holding a
    // key, or makes it late. The clicks that follow the taps of the last second are then not taken
    // a second time.
    fingerSettings: function() {
      document.querySelectorAll('#pad [data-setting]').forEach(function(button) {
        button.owed = 0;
        button.addEventListener('pointerdown', function(event) {
          if (event.pointerType === 'mouse') return;
          event.preventDefault();
          if (!(performance.now() - button.fingeredAt < 1000)) button.owed = 0;
          ++button.owed;
          button.fingeredAt = performance.now();
          if (button.dataset.setting === 'pause') _web_pause_button();
          else _web_sound_button();
        });
        button.addEventListener('click', function(event) {
          if (event.detail === 0 || !button.owed || !(performance.now() - button.fingeredAt < 1000)) return;
          --button.owed;
          event.stopImmediatePropagation();
        }, true);
      });
    },
  },

  page_open_window__deps: ['$Desk'],
  page_open_window: function(id, name, caption, width, height, canvasWidth, canvasHeight, selfPlaced,
                             clientLeft, clientTop, keys) {
    Desk.init();
    var frame = document.createElement('div');
    frame.className = 'window';
    frame.id = 'window-' + id;
    frame.dataset.name = UTF8ToString(name);
    frame.setAttribute('role', 'dialog');
    frame.tabIndex = 0;
    frame.hidden = true;
    var bar = document.createElement('div');
    bar.className = 'titlebar';
    var title = document.createElement('span');
    title.className = 'caption';
    var close = document.createElement('button');
    close.className = 'close';
    close.type = 'button';
    close.textContent = '\u00d7';
    bar.append(title, close);
    var canvas = document.createElement('canvas');
    canvas.setAttribute('role', 'img');
    // What the box set says over the window: paused, or a notice such as "Sound off".
    var said = document.createElement('div');
    said.className = 'said';
    said.hidden = true;
    // The words the window shows, as text for a screen reader (page_tell_words).
    var words = document.createElement('div');
    words.className = 'words unseen';
    frame.append(bar, canvas, said, words);
    Desk.layer().append(frame);

    // The program puts only what changed in a tick; a desynchronized canvas shows it as it is put,
    // where an ordinary one has the page paint its window afresh for each frame.
    var context = canvas.getContext('2d', { desynchronized: true });
    var shown = { frame: frame, canvas: canvas, context: context, title: title, close: close, said: said, words: words,
                  caption: UTF8ToString(caption), selfPlaced: selfPlaced, clientLeft: clientLeft,
                  clientTop: clientTop, placed: false,
                  keys: UTF8ToString(keys).split(' ').filter(Boolean).map(Number) };
    Desk.size(shown, width, height, canvasWidth, canvasHeight);
    Desk.name(shown);
    Desk.frames[id] = shown;

    frame.addEventListener('mousedown', function(event) { Desk.onFrameDown(id, event); });
    frame.addEventListener('focusin', function() { Desk.choose(id); });
    canvas.addEventListener('mousedown', function(event) {
      event.stopPropagation();
      Desk.onCanvasDown(id, event);
    });
    canvas.addEventListener('pointerdown', function(event) { Desk.onFingerDown(id, event); });
    bar.addEventListener('pointerdown', function(event) { Desk.onBarDown(id, event); });
    bar.addEventListener('pointermove', Desk.onBarMove);
    bar.addEventListener('pointerup', Desk.onBarUp);
    bar.addEventListener('pointercancel', Desk.onBarUp);
    close.addEventListener('click', function() { _web_close(id); });
  },

  page_close_window__deps: ['$Desk'],
  page_close_window: function(id) {
    var shown = Desk.frames[id];
    if (!shown) return;
    shown.frame.remove();
    delete Desk.frames[id];
    if (Desk.active === id) Desk.active = 0;
    Desk.showPad();
  },

  page_show_window__deps: ['$Desk'],
  page_show_window: function(id) {
    var shown = Desk.frames[id];
    if (!shown) return;
    shown.frame.hidden = false;
    if (!shown.placed) Desk.place(shown);
    if (Desk.paused || Desk.notice) Desk.showSaid();
  },

  page_hide_window__deps: ['$Desk'],
  page_hide_window: function(id) {
    var shown = Desk.frames[id];
    if (shown) shown.frame.hidden = true;
    Desk.showPad();
  },

  // The program made a window active: it comes to the front and takes the focus, unless the
  // player has it on one of the page's own controls.
  page_raise_window__deps: ['$Desk'],
  page_raise_window: function(id) {
    Desk.raise(id);
    var shown = Desk.frames[id];
    var focused = document.activeElement;
    var onDesktop = !focused || focused === document.body || Desk.desktop().contains(focused);
    if (shown && !shown.frame.hidden && onDesktop && !shown.frame.contains(focused))
      shown.frame.focus({ preventScroll: true });
  },

  page_resize_window__deps: ['$Desk'],
  page_resize_window: function(id, width, height, canvasWidth, canvasHeight) {
    var shown = Desk.frames[id];
    if (!shown) return;
    Desk.size(shown, width, height, canvasWidth, canvasHeight);
    if (Desk.paused || Desk.notice) Desk.showSaid();
  },

  page_density: function() {
    return devicePixelRatio;
  },

  page_fitting_density__deps: ['$Desk'],
  page_fitting_density: function(width, height, keys) {
    Desk.init();
    return Desk.fittingDensity(width, height, keys);
  },

  // One view of the window's whole picture in the program's memory serves every put; it is made
  // again when the memory has grown (which empties the old view) or the picture moved or changed size.
  page_put_pixels__deps: ['$Desk'],
  page_put_pixels: function(id, rgba, width, height, areas, count) {
    var shown = Desk.frames[id];
    if (!shown) return;
    var picture = shown.picture;
    if (!picture || picture.data.buffer !== HEAPU8.buffer || shown.pictureAt !== rgba
        || picture.width !== width || picture.height !== height) {
      picture = shown.picture = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
      shown.pictureAt = rgba;
    }
    for (var at = areas >> 2, end = at + count * 4; at < end; at += 4)
      shown.context.putImageData(picture, 0, 0, HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3]);
  },

  // The words a window shows (PageWindow::tell_words), kept as text beside its canvas; what a
  // sighted player notices of them is said in the live region, once for each change.
  page_tell_words__deps: ['$Desk'],
  page_tell_words: function(id, lines) {
    var shown = Desk.frames[id];
    if (!shown) return;
    var told = UTF8ToString(lines).split('\x1e').filter(Boolean).map(function(line) {
      var fields = line.split('\x1f');
      return { name: fields[0], kind: fields[1], caption: fields.slice(2).join('\x1f') };
    });
    shown.words.replaceChildren.apply(shown.words, told.map(function(word) {
      var line = document.createElement('p');
      line.textContent = word.caption;
      return line;
    }));
    var noticed = Desk.noticed(shown.told, told);
    shown.told = told;
    if (noticed.length) Desk.say(noticed.join(' '));
  },

  page_show_paused__deps: ['$Desk'],
  page_show_paused: function(paused) {
    paused = !!paused;
    var changed = Desk.paused !== paused;
    Desk.paused = paused;
    for (var id in Desk.frames)
      Desk.name(Desk.frames[id]);
    Desk.showPressed('pause', paused);
    Desk.showSaid();
    if (changed) Desk.say(paused ? 'The box set is paused.' : 'The box set plays on.');
  },

  page_show_muted__deps: ['$Desk'],
  page_show_muted: function(muted) {
    muted = !!muted;
    // A run that starts muted says so, as a change does.
    var changed = Desk.muted === undefined ? muted : Desk.muted !== muted;
    Desk.muted = muted;
    Desk.showPressed('sound', !muted);
    if (changed) {
      Desk.say(muted ? 'Sound is off.' : 'Sound is on.');
      Desk.tell(muted ? 'Sound off' : 'Sound on');
    }
  },

  page_show_ready: function() {
    if (Module.onReady) Module.onReady();
  },

  page_show_ended__deps: ['$Desk'],
  page_show_ended: function() {
    Desk.pressed = {};
    Desk.finger = null;
    Desk.dragging = null;
    Desk.say('The box set has ended.');
    if (Module.onEnded) Module.onEnded();
  },

  page_show_unloaded: function(why) {
    if (Module.onUnloaded) Module.onUnloaded(UTF8ToString(why));
  },

  // A replay plays or is over, or a file was refused (web/PageReplay.h): said in the live region,
  // and shown by the page's controls (boot.js).
  page_show_replay__deps: ['$Desk'],
  page_show_replay: function(playing, refused, said) {
    said = UTF8ToString(said);
    Desk.say(said);
    if (Module.onReplay) Module.onReplay(!!playing, !!refused, said);
  },

  page_show_failure__deps: ['$Desk'],
  page_show_failure: function(what) {
    Desk.pressed = {};
    Desk.finger = null;
    Desk.dragging = null;
    if (Module.onFailure) Module.onFailure(UTF8ToString(what));
  },
});
