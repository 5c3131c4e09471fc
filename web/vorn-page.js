// The page of the game: loads libsodium, then the game's module (vorn.js) with the query's
// settings, fits the canvas to the screen, queues the player's input for the module's frames and
// offers window.vorn to tests and tools. No inline script: the backend can send a strict
// Content-Security-Policy.
"use strict";

(function () {
  const LOGICAL_WIDTH = 540;
  const LOGICAL_HEIGHT = 960;
  // Beyond twice the layout's pixels the painter's work grows with no visible gain.
  const MAX_BACKING_SCALE = 2;
  const FRAME_TIMES_KEPT = 240;
  const MAX_QUEUED_EVENTS = 1024;

  // Event kinds and key numbers shared with src/platform/engine/web/WebBackend.cpp.
  const POINTER_DOWN = 1, POINTER_UP = 2, POINTER_MOVE = 3, KEY_DOWN = 4, KEY_UP = 5, FOCUS = 6, PAUSE = 7, TEXT = 8;
  const KEYS = { Escape: 1, Enter: 2, " ": 3, Backspace: 4, Tab: 5, ArrowLeft: 6, ArrowRight: 7, ArrowUp: 8,
                 ArrowDown: 9, F1: 10 };

  const messageBox = document.getElementById("message");
  const keyboard = document.getElementById("keyboard");
  let textWanted = false;
  let quitting = false;
  function showMessage(text) {
    messageBox.textContent = text;
    messageBox.hidden = false;
  }

  let canvas = null;
  let context2d = null;
  let imageData = null;
  const queue = [];
  const frameMs = [];
  const stats = { frames: 0, firstFrameMs: null, lastFrameMs: null };
  let resolveReady, rejectReady;
  const ready = new Promise((resolve, reject) => { resolveReady = resolve; rejectReady = reject; });
  // A failure is shown on the page and logged; whoever awaits vorn.ready still sees the rejection.
  ready.catch(() => {});
  let failed = false;

  function fail(text) {
    if (failed) return;
    failed = true;
    console.error("vorn: " + text);
    showMessage("The game could not start: " + text);
    rejectReady(new Error(text));
  }

  // The largest upright 540 x 960 in the window, in CSS pixels, and its backing store at the
  // screen's pixel density.
  function layout() {
    if (!canvas) return;
    const scale = Math.min(window.innerWidth / LOGICAL_WIDTH, window.innerHeight / LOGICAL_HEIGHT);
    const cssWidth = Math.max(1, Math.floor(LOGICAL_WIDTH * scale));
    const cssHeight = Math.max(1, Math.floor(LOGICAL_HEIGHT * scale));
    canvas.style.width = cssWidth + "px";
    canvas.style.height = cssHeight + "px";
    const density = Math.min(window.devicePixelRatio || 1, MAX_BACKING_SCALE * LOGICAL_WIDTH / cssWidth);
    const width = Math.max(1, Math.round(cssWidth * density));
    const height = Math.max(1, Math.round(cssHeight * density));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      imageData = null;
    }
  }

  function push(kind, id, x, y) {
    if (queue.length >= MAX_QUEUED_EVENTS * 4) return;  // a frame that never comes: drop, not grow
    queue.push(kind, id, x, y);
  }

  // Page pixels -> the game's screen (540 x 960, y up).
  function toGame(clientX, clientY) {
    const rect = canvas.getBoundingClientRect();
    return [(clientX - rect.left) / rect.width * LOGICAL_WIDTH,
            LOGICAL_HEIGHT - (clientY - rect.top) / rect.height * LOGICAL_HEIGHT];
  }

  // The mouse and the first finger down are pointer 0, other fingers 1 and up. (The window gives
  // every finger an id of 1 and up; on a phone, where there is no mouse, the game's tutorial mask
  // and its other single-pointer views follow pointer 0, so the primary finger must be that one.)
  function pointerId(event) {
    return event.pointerType === "mouse" || event.isPrimary ? 0 : 1 + (Math.abs(event.pointerId) % 9);
  }

  function attachInput() {
    canvas.addEventListener("pointerdown", (event) => {
      if (event.pointerType === "mouse" && event.button !== 0) return;
      event.preventDefault();
      // While the game takes text a tap focuses the hidden field, which brings up a phone's
      // keyboard (only a gesture may).
      if (textWanted) keyboard.focus({ preventScroll: true }); else canvas.focus();
      try { canvas.setPointerCapture(event.pointerId); } catch (e) { /* capture is a nicety */ }
      const [x, y] = toGame(event.clientX, event.clientY);
      push(POINTER_DOWN, pointerId(event), x, y);
    });
    const up = (event) => {
      if (event.pointerType === "mouse" && event.button !== 0) return;
      event.preventDefault();
      const [x, y] = toGame(event.clientX, event.clientY);
      push(POINTER_UP, pointerId(event), x, y);
    };
    canvas.addEventListener("pointerup", up);
    canvas.addEventListener("pointercancel", up);
    canvas.addEventListener("pointermove", (event) => {
      const [x, y] = toGame(event.clientX, event.clientY);
      push(POINTER_MOVE, pointerId(event), x, y);
    });
    canvas.addEventListener("contextmenu", (event) => event.preventDefault());
    const key = (kind) => (event) => {
      if (event.ctrlKey || event.metaKey || event.altKey) return;  // the browser's own shortcuts
      const code = KEYS[event.key];
      // A printable character is typed text too (as the window's text input), a held key repeating it.
      const text = kind === KEY_DOWN && [...event.key].length === 1 ? event.key.codePointAt(0) : 0;
      if (!code && !text) return;
      event.preventDefault();
      if (code && !event.repeat) push(kind, code, 0, 0);
      if (text) push(TEXT, text, 0, 0);
    };
    window.addEventListener("keydown", key(KEY_DOWN));
    window.addEventListener("keyup", key(KEY_UP));
    // A phone's keyboard types into the hidden field: its text goes to the game, the field stays empty.
    keyboard.addEventListener("beforeinput", (event) => {
      event.preventDefault();
      if (event.inputType === "deleteContentBackward") {
        push(KEY_DOWN, KEYS.Backspace, 0, 0);
        push(KEY_UP, KEYS.Backspace, 0, 0);
      } else if (event.data) {
        for (const c of event.data) push(TEXT, c.codePointAt(0), 0, 0);
      }
    });
    window.addEventListener("focus", () => push(FOCUS, 1, 0, 0));
    window.addEventListener("blur", () => push(FOCUS, 0, 0, 0));
    document.addEventListener("visibilitychange", () => {
      push(PAUSE, document.hidden ? 1 : 0, 0, 0);
      // The sound stops now: a hidden page runs no frames to see the pause in.
      if (window.Module && Module._vorn_set_hidden) Module._vorn_set_hidden(document.hidden ? 1 : 0);
    });
    // The browser's back is the game's back key: one entry of our own stays on the history, and
    // each time the player goes back past it, it is put back and the game sees a back key.
    history.pushState({ vorn: true }, "");
    window.addEventListener("popstate", () => {
      if (quitting) return;
      history.pushState({ vorn: true }, "");
      push(KEY_DOWN, KEYS.Escape, 0, 0);
      push(KEY_UP, KEYS.Escape, 0, 0);
    });
    window.addEventListener("resize", layout);
  }

  // What the module's back end calls (src/platform/engine/web/WebBackend.cpp).
  window.vornPage = {
    attach(selector, width, height) {
      canvas = document.querySelector(selector);
      if (!canvas || width !== LOGICAL_WIDTH || height !== LOGICAL_HEIGHT) return false;
      layout();
      attachInput();
      return true;
    },
    drain(heap, start, capacity) {
      const count = Math.min(capacity, queue.length / 4);
      for (let i = 0; i < count * 4; ++i) heap[start + i] = queue[i];
      queue.splice(0, count * 4);
      return count;
    },
    backingSize() { return canvas ? [canvas.width, canvas.height] : [0, 0]; },
    putPixels(heap, pointer, width, height) {
      if (!context2d) context2d = canvas.getContext("2d", { alpha: false });
      if (!context2d) return;
      // A view of the module's memory, made again when the memory grew or the size changed.
      if (!imageData || imageData.width !== width || imageData.height !== height ||
          imageData.data.buffer !== heap.buffer || imageData.pointer !== pointer) {
        imageData = new ImageData(new Uint8ClampedArray(heap.buffer, pointer, width * height * 4), width, height);
        imageData.pointer = pointer;
      }
      context2d.putImageData(imageData, 0, 0);
    },
    openUrl(url) { window.open(url, "_blank", "noopener"); },
    // The game has quit: back past the game's own history entry to the page before it, if any.
    quit() {
      quitting = true;
      showMessage("The game is closed. Reload the page to play again.");
      if (history.length > 2) history.go(-2);
    },
    setTextWanted(wanted) {
      textWanted = wanted;
      if (!wanted && document.activeElement === keyboard) keyboard.blur();
    },
    setRenderer(renderer) { window.vorn.renderer = renderer; },
    frameDone(frame, startMs, endMs) {
      stats.frames = frame;
      stats.lastFrameMs = endMs;
      frameMs.push(endMs - startMs);
      if (frameMs.length > FRAME_TIMES_KEPT) frameMs.shift();
      if (stats.firstFrameMs === null) {
        stats.firstFrameMs = endMs;
        resolveReady();
      }
    },
    fail,
  };

  function callString(name, types, args) {
    if (!window.Module || !Module.calledRun) return null;
    return JSON.parse(Module.ccall(name, "string", types, args));
  }

  // For tests and tools; harmless for players.
  window.vorn = {
    ready,
    renderer: null,
    state() { return callString("vorn_state", [], []); },
    // The next spin lands on this combination (e.g. "Raid", "Three").
    queue(category, amount) { return callString("vorn_queue", ["string", "string"], [String(category), String(amount)]); },
    // Sets the tutorial's step (30: complete); without a step, answers it.
    tutorial(step) { return callString("vorn_tutorial", ["number"], [step === undefined ? -1 : Number(step)]); },
    // The named widget's rectangle in CSS pixels of the page, or null when it is not shown.
    widget(name) {
      const r = callString("vorn_widget", ["string"], [String(name)]);
      if (!r) return null;
      const topLeft = window.vorn.toPage(r[0], r[1] + r[3]);
      const bottomRight = window.vorn.toPage(r[0] + r[2], r[1]);
      return { x: topLeft.x, y: topLeft.y, w: bottomRight.x - topLeft.x, h: bottomRight.y - topLeft.y };
    },
    // Game coordinates (the 540 x 960 layout, y up) -> CSS pixels of the page.
    toPage(x, y) {
      const rect = canvas.getBoundingClientRect();
      return { x: rect.left + x / LOGICAL_WIDTH * rect.width,
               y: rect.top + (LOGICAL_HEIGHT - y) / LOGICAL_HEIGHT * rect.height };
    },
    stats() {
      return { frames: stats.frames, firstFrameMs: stats.firstFrameMs, lastFrameMs: stats.lastFrameMs,
               frameMs: frameMs.slice() };
    },
  };

  // The query's settings, as the module's arguments.
  function argumentsFromQuery() {
    const query = new URLSearchParams(location.search);
    const args = [];
    for (const [name, flag] of [["seed", "--seed"], ["start", "--start"], ["frames", "--frames"],
                                ["renderer", "--renderer"]]) {
      if (query.has(name)) args.push(flag, query.get(name));
    }
    if (query.get("fixedstep") === "1") args.push("--fixedstep");
    return args;
  }

  function startModule() {
    window.Module = {
      arguments: argumentsFromQuery(),
      canvas: document.getElementById("canvas"),
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      onAbort: (what) => fail("the module stopped (" + what + ")"),
      locateFile: (path) => path,
    };
    const script = document.createElement("script");
    script.src = "vorn.js";
    script.onerror = () => fail("vorn.js could not be loaded");
    document.body.appendChild(script);
  }

  // One game per browser profile, as one per data folder on the desktop: two tabs would overwrite
  // each other's store. The lock lives as long as the tab. (Pages not served over https or from
  // loopback have no Web Locks; they start without the check.)
  function startAlone() {
    if (!navigator.locks) {
      startModule();
      return;
    }
    navigator.locks.request("vorn-game", { ifAvailable: true }, (lock) => {
      if (!lock) {
        fail("the game is already open in another tab of this browser");
        return undefined;
      }
      startModule();
      return new Promise(() => {});
    });
  }

  window.addEventListener("error", (event) => fail(event.message || "a script failed"));
  window.addEventListener("DOMContentLoaded", () => {
    if (typeof sodium !== "object" || !sodium.ready) {
      fail("libsodium could not be loaded");
      return;
    }
    sodium.ready.then(startAlone, (error) => fail("libsodium did not start: " + error));
  });
})();
