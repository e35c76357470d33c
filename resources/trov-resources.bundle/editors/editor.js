// The Text canvas of Kuldar Quev: a JavaScript editor with line numbers. The application drives
// it through the global `Editor` and hears from it through the `AppBridge` it passes to init.
(function () {
  'use strict';

  // programLoadError codes of this page: the record is no program file, or its canvas is not
  // the Text canvas this page edits.
  var LOAD_ERROR_NOT_A_PROGRAM = 1;
  var LOAD_ERROR_UNSUPPORTED_CANVAS = 3;
  // A change is saved once typing has paused this long (milliseconds).
  var SAVE_DELAY = 1000;
  var INDENT = '  ';
  // Between the error message and the last line of code when scrolled to the end (pixels).
  var MESSAGE_GAP = 8;

  var code = document.getElementById('code');
  var gutter = document.getElementById('gutter');
  var errorLine = document.getElementById('error-line');
  var errorMessage = document.getElementById('error-message');
  var help = document.getElementById('help');
  var status = document.getElementById('status');

  var bridge = null;
  var options = {};
  var program = null;
  var shownError = null;
  var saveTimer = null;

  function post(name) {
    var args = Array.prototype.slice.call(arguments, 1);
    if (bridge && typeof bridge[name] === 'function') bridge[name].apply(bridge, args);
  }

  function lines() { return code.value.split('\n'); }

  function lineHeight() { return parseFloat(window.getComputedStyle(code).lineHeight) || 24; }

  function paddingTop() { return parseFloat(window.getComputedStyle(code).paddingTop) || 0; }

  // The error's line within the program, from 1; none when the error names no line.
  function errorLineNumber() {
    if (!shownError || typeof shownError.line !== 'number' || shownError.line < 1) return null;
    return Math.min(shownError.line, lines().length);
  }

  function renderGutter() {
    var count = lines().length;
    var marked = errorLineNumber();
    var html = '';
    for (var i = 1; i <= count; i++)
      html += '<div class="line-number' + (i === marked ? ' error' : '') + '">' + i + '</div>';
    gutter.innerHTML = html;
    gutter.style.paddingTop = paddingTop() + 'px';
    gutter.scrollTop = code.scrollTop;
  }

  // The message stands at the foot of the code, and the code gets room to scroll above it, so
  // that it hides no line: laid under the error's line it covered the next one.
  function placeError() {
    if (!shownError) {
      errorLine.hidden = true;
      errorMessage.hidden = true;
      code.style.paddingBottom = '';
      return;
    }
    var line = errorLineNumber();
    var top = paddingTop() + ((line || 1) - 1) * lineHeight() - code.scrollTop;
    errorLine.hidden = line === null;
    errorLine.style.top = top + 'px';
    errorMessage.hidden = false;
    errorMessage.textContent = (line === null ? '' : 'Line ' + line + ': ') + shownError.message;
    var below = parseFloat(window.getComputedStyle(errorMessage).bottom) || 0;
    code.style.paddingBottom = (errorMessage.offsetHeight + below + MESSAGE_GAP) + 'px';
  }

  function showError(error) {
    shownError = error;
    renderGutter();
    placeError();
  }

  function saveSoon() {
    if (options.readOnly || !program) return;
    if (saveTimer) window.clearTimeout(saveTimer);
    saveTimer = window.setTimeout(saveNow, SAVE_DELAY);
  }

  function saveNow() {
    if (saveTimer) window.clearTimeout(saveTimer);
    saveTimer = null;
    if (options.readOnly || !program) return;
    program.data = code.value;
    post('saveProgram', JSON.parse(JSON.stringify(program)));
  }

  // Puts `text` in place of the selection; `caret` is where the caret goes within it.
  function insert(text, caret) {
    if (code.readOnly) return;
    var start = code.selectionStart;
    code.setRangeText(text, start, code.selectionEnd, 'end');
    if (typeof caret === 'number') code.selectionStart = code.selectionEnd = start + caret;
    code.dispatchEvent(new Event('input'));
    code.focus();
  }

  function currentIndent() {
    var before = code.value.slice(0, code.selectionStart);
    var lineStart = before.lastIndexOf('\n') + 1;
    return /^[ \t]*/.exec(before.slice(lineStart))[0];
  }

  // A snippet's "$0" marks where the caret goes; its lines take the current indentation.
  function insertSnippet(snippet) {
    var indent = currentIndent();
    var text = snippet.split('\n').join('\n' + indent);
    var caret = text.indexOf('$0');
    insert(text.replace('$0', ''), caret < 0 ? undefined : caret);
  }

  function reformat(text) {
    var depth = 0;
    return text.split('\n').map(function (line) {
      var trimmed = line.trim();
      var stripped = trimmed.replace(/(["'`])(?:\\.|(?!\1).)*\1/g, '').replace(/\/\/.*$/, '');
      var opens = (stripped.match(/[{[(]/g) || []).length;
      var closes = (stripped.match(/[}\])]/g) || []).length;
      var leading = (/^[}\])]+/.exec(stripped) || [''])[0].length;
      var own = Math.max(0, depth - leading);
      depth = Math.max(0, depth + opens - closes);
      return trimmed ? INDENT.repeat(own) + trimmed : '';
    }).join('\n');
  }

  code.addEventListener('input', function () {
    if (shownError) shownError = null;
    renderGutter();
    placeError();
    saveSoon();
  });
  code.addEventListener('scroll', function () {
    gutter.scrollTop = code.scrollTop;
    placeError();
  });
  code.addEventListener('keydown', function (event) {
    if (code.readOnly) return;
    if (event.key === 'Tab') {
      event.preventDefault();
      insert(INDENT);
    } else if (event.key === 'Enter') {
      event.preventDefault();
      var before = code.value.slice(0, code.selectionStart);
      insert('\n' + currentIndent() + (/\{\s*$/.test(before) ? INDENT : ''));
    } else if (event.key === '}' && code.selectionStart === code.selectionEnd) {
      // A closing brace typed first on its line goes back to the level of the line that opened
      // the block, as Return indented past it.
      var indent = currentIndent();
      var lineStart = code.value.lastIndexOf('\n', code.selectionStart - 1) + 1;
      if (indent.length >= INDENT.length && code.selectionStart - lineStart === indent.length) {
        event.preventDefault();
        code.setSelectionRange(code.selectionStart - INDENT.length, code.selectionStart);
        insert('}');
      }
    }
  });
  document.getElementById('help-link').addEventListener('click', function (event) {
    event.preventDefault();
    post('openUrl', event.currentTarget.getAttribute('href'), 'JavaScript programs');
  });
  document.getElementById('help-close').addEventListener('click', function () { Editor.hideModal(); });
  window.addEventListener('resize', placeError);

  var Editor = {
    AudioState: { NORMAL_VOLUME: 'normal', LOW_VOLUME: 'low' },

    init: function (appBridge, initOptions) {
      bridge = appBridge;
      options = initOptions || {};
      code.readOnly = !!options.readOnly;
      if (options.locale) document.documentElement.lang = options.locale;
      document.body.dir = options.rtl ? 'rtl' : 'ltr';
      renderGutter();
    },

    loadProgram: function (programFile) {
      // A new program's file has no data yet (the store keeps no empty text): it is an empty program.
      var data = programFile && typeof programFile === 'object' && programFile.data == null ? '' : programFile && programFile.data;
      if (!programFile || typeof programFile !== 'object' || typeof data !== 'string') {
        post('programLoadError', LOAD_ERROR_NOT_A_PROGRAM);
        return;
      }
      if (programFile.program_type !== 'text') {
        post('programLoadError', LOAD_ERROR_UNSUPPORTED_CANVAS);
        return;
      }
      program = programFile;
      code.value = data;
      code.scrollTop = 0;
      showError(null);
      post('programLoaded');
    },

    unloadProgram: function () {
      if (saveTimer) saveNow();
      program = null;
      code.value = '';
      showError(null);
    },

    // An edit still waiting to be saved is saved first: its save would otherwise stop the run
    // that this code starts.
    requestCode: function () {
      if (saveTimer) saveNow();
      post('returnRequestCode', code.value);
    },

    runtimeError: function (error) { showError(error || null); },

    keyboardCommand: function (commandType, command) {
      if (commandType === 'insert') insert(String(command));
      else if (commandType === 'snippet') insertSnippet(String(command));
    },

    modifyProgram: function (field, value) {
      if (program) program[field] = value;
    },

    setConnectedRobot: function (robot) {
      status.hidden = !robot;
      status.textContent = robot && robot.name ? robot.name : '';
    },

    setAudioState: function () {},

    reformatCode: function () {
      if (code.readOnly) return;
      code.value = reformat(code.value);
      code.dispatchEvent(new Event('input'));
    },

    resetView: function () {
      code.scrollTop = 0;
      code.scrollLeft = 0;
      Editor.hideModal();
    },

    showCode: function () { code.focus(); },
    showHelp: function () { help.hidden = false; },
    hideModal: function () { help.hidden = true; },
    setAnimationFramesLoaded: function () {},
    streamColorData: function () {},
    pingCanvas: function () { return true; }
  };

  window.Editor = Editor;
})();
