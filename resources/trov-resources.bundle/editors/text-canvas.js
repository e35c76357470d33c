// The Text canvas: a JavaScript editor with line numbers, completion of the program interface's
// names, and the line of a runtime error marked.
(function () {
  'use strict';

  var INDENT = '  ';
  // Between the error message and the last line of code when scrolled to the end (pixels).
  var MESSAGE_GAP = 8;
  // Letters typed before the names that begin with them are offered.
  var COMPLETION_MINIMUM = 2;
  var COMPLETION_LIMIT = 8;

  var section = document.getElementById('text-canvas');
  var code = document.getElementById('code');
  var gutter = document.getElementById('gutter');
  var errorLine = document.getElementById('error-line');
  var errorMessage = document.getElementById('error-message');
  var completions = document.getElementById('completions');
  var outputLines = document.getElementById('output-lines');
  // Lines of output kept; the oldest go first.
  var OUTPUT_LIMIT = 1000;

  var shownError = null;
  // The error's line in the output: it goes with the error once the code is edited, and the
  // program's own output stays.
  var errorOutput = null;
  var offered = [];
  var chosen = 0;

  function lineCount() {
    var text = code.value;
    var count = 1;
    for (var at = text.indexOf('\n'); at !== -1; at = text.indexOf('\n', at + 1)) ++count;
    return count;
  }
  function lineHeight() { return parseFloat(window.getComputedStyle(code).lineHeight) || 24; }
  function paddingTop() { return parseFloat(window.getComputedStyle(code).paddingTop) || 0; }
  function paddingLeft() { return parseFloat(window.getComputedStyle(code).paddingLeft) || 0; }

  // The error's line within the program, from 1; none when the error names no line.
  function errorLineNumber(count) {
    if (!shownError || typeof shownError.line !== 'number' || shownError.line < 1) return null;
    return Math.min(shownError.line, count === undefined ? lineCount() : count);
  }

  // The gutter numbers the lines in view and GUTTER_MARGIN lines either side; spaces above and
  // below keep it as tall as the code, and a hidden copy of the last number keeps it as wide. A
  // number for every line made a 10,000-line program take the page seconds to open, and each
  // keystroke in it a second.
  var GUTTER_MARGIN = 100;
  var numbered = null;   // what the gutter shows: {count, marked, first, last}

  function linesInView(count) {
    var height = lineHeight();
    var first = Math.max(0, Math.floor((code.scrollTop - paddingTop()) / height));
    return { first: Math.min(first, count), last: Math.min(count, first + Math.ceil(code.clientHeight / height) + 1) };
  }

  function drawGutter(count, marked, first, last) {
    var height = lineHeight();
    var html = '<div class="gutter-space" style="height: ' + first * height + 'px"></div>';
    for (var i = first + 1; i <= last; i++)
      html += '<div class="line-number' + (i === marked ? ' error' : '') + '">' + i + '</div>';
    html += '<div class="gutter-space" style="height: ' + (count - last) * height + 'px"></div>';
    html += '<div class="gutter-width">' + count + '</div>';
    gutter.innerHTML = html;
    numbered = { count: count, marked: marked, first: first, last: last };
  }

  // Draws the numbers again when the lines, the error's line or the lines in view call for it;
  // `count` is given when the code did not change.
  function renderGutter(count) {
    if (count === undefined) count = lineCount();
    var marked = errorLineNumber(count);
    var view = linesInView(count);
    if (!numbered || numbered.count !== count || numbered.marked !== marked || view.first < numbered.first || view.last > numbered.last)
      drawGutter(count, marked, Math.max(0, view.first - GUTTER_MARGIN), Math.min(count, view.last + GUTTER_MARGIN));
    gutter.style.paddingTop = paddingTop() + 'px';
    gutter.scrollTop = code.scrollTop;
  }

  // The message stands at the foot of the code, and the code gets room to scroll above it, so
  // that it hides no line: laid under the error's line it covered the next one.
  function placeError() {
    if (!shownError) {
      errorLine.hidden = true;
      errorMessage.hidden = true;
      code.style.paddingBottom = gutter.style.paddingBottom = '';
      return;
    }
    var line = errorLineNumber();
    var top = paddingTop() + ((line || 1) - 1) * lineHeight() - code.scrollTop;
    errorLine.hidden = line === null;
    errorLine.style.top = top + 'px';
    errorMessage.hidden = false;
    errorMessage.textContent = (line === null ? '' : 'Line ' + line + ': ') + shownError.message;
    var below = parseFloat(window.getComputedStyle(errorMessage).bottom) || 0;
    // The gutter scrolls as far as the code, so that the last lines' numbers stay beside them.
    code.style.paddingBottom = gutter.style.paddingBottom = (errorMessage.offsetHeight + below + MESSAGE_GAP) + 'px';
  }

  function showError(error) {
    shownError = error;
    renderGutter();
    placeError();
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

  // --- The output of the last run ---

  // Follows the newest line unless the learner scrolled up to read an older one.
  function writeOutput(level, text) {
    var following = outputLines.scrollTop + outputLines.clientHeight >= outputLines.scrollHeight - 4;
    var line = document.createElement('div');
    line.className = level === 'warn' || level === 'error' ? level : 'log';
    line.textContent = text;
    outputLines.appendChild(line);
    while (outputLines.childElementCount > OUTPUT_LIMIT) outputLines.removeChild(outputLines.firstElementChild);
    if (following) outputLines.scrollTop = outputLines.scrollHeight;
    return line;
  }

  function clearOutput() {
    outputLines.textContent = '';
    errorOutput = null;
  }

  function dropErrorOutput() {
    if (errorOutput && errorOutput.parentNode === outputLines) outputLines.removeChild(errorOutput);
    errorOutput = null;
  }

  // --- Completion of the program interface's names ---

  function wordBeforeCaret() {
    if (code.selectionStart !== code.selectionEnd) return '';
    var match = /[A-Za-z_$][\w$]*$/.exec(code.value.slice(0, code.selectionStart));
    return match ? match[0] : '';
  }

  function closeCompletions() {
    offered = [];
    completions.hidden = true;
  }

  function renderCompletions() {
    completions.innerHTML = offered.map(function (entry, index) {
      return '<li role="option"' + (index === chosen ? ' aria-selected="true" class="chosen"' : '') + ' data-index="' + index + '">' +
             '<b>' + Page.escapeHtml(entry[0]) + '</b>(' + Page.escapeHtml(entry[1]) + ')</li>';
    }).join('');
  }

  function offerCompletions() {
    var word = wordBeforeCaret();
    if (code.readOnly || word.length < COMPLETION_MINIMUM) {
      closeCompletions();
      return;
    }
    offered = RobotFunctions.programInterface.filter(function (entry) {
      return entry[0].indexOf(word) === 0 && entry[0] !== word;
    }).slice(0, COMPLETION_LIMIT);
    if (offered.length === 0) {
      closeCompletions();
      return;
    }
    chosen = 0;
    renderCompletions();
    var before = code.value.slice(0, code.selectionStart).split('\n');
    var column = before[before.length - 1].length;
    var charWidth = parseFloat(window.getComputedStyle(code).fontSize) * 0.6;
    completions.style.top = (paddingTop() + before.length * lineHeight() - code.scrollTop) + 'px';
    completions.style.left = Math.max(0, paddingLeft() + column * charWidth - code.scrollLeft) + 'px';
    completions.hidden = false;
  }

  function acceptCompletion(index) {
    var entry = offered[index];
    var word = wordBeforeCaret();
    closeCompletions();
    if (!entry) return;
    insert(entry[0].slice(word.length) + '()', entry[0].length - word.length + 1);
  }

  // Keys the completion list takes while it is open; true when the key was its.
  function completionKey(event) {
    if (completions.hidden) return false;
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      chosen = (chosen + (event.key === 'ArrowDown' ? 1 : offered.length - 1)) % offered.length;
      renderCompletions();
    } else if (event.key === 'Tab' || event.key === 'Enter') {
      acceptCompletion(chosen);
    } else if (event.key === 'Escape') {
      closeCompletions();
    } else {
      return false;
    }
    event.preventDefault();
    return true;
  }

  completions.addEventListener('mousedown', function (event) {
    var item = event.target.closest('li');
    if (!item) return;
    event.preventDefault();
    acceptCompletion(Number(item.getAttribute('data-index')));
  });

  code.addEventListener('input', function () {
    if (shownError) shownError = null;
    dropErrorOutput();
    renderGutter();
    placeError();
    offerCompletions();
    Page.changed();
  });
  code.addEventListener('scroll', function () {
    renderGutter(numbered ? numbered.count : undefined);
    placeError();
    closeCompletions();
  });
  code.addEventListener('blur', closeCompletions);
  code.addEventListener('keydown', function (event) {
    if (code.readOnly || completionKey(event)) return;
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
  // Copied code goes on the application's clipboard, where the learner's other programs find it.
  function copySelection() {
    var text = code.value.slice(code.selectionStart, code.selectionEnd);
    if (text) Page.post('setClipboard', text);
  }
  code.addEventListener('copy', copySelection);
  code.addEventListener('cut', copySelection);
  window.addEventListener('resize', placeError);

  Page.canvases.text = {
    section: section,
    pageName: 'textCanvas',
    help: {
      title: 'JavaScript programs',
      text: 'Write your program in JavaScript. Start with an async function startProgram(), move your robot ' +
            'with roll(), setMainLed() and await delay(). Type two letters of a name to see the names that fit.',
      link: '/help/javascript'
    },
    // A read-only page (a step's code snippet) runs nothing: it has no output, the code takes it whole.
    init: function (readOnly) {
      code.readOnly = readOnly;
      section.classList.toggle('read-only', readOnly);
    },
    // A new program's file has no data yet (the store keeps no empty text): it is an empty program.
    load: function (data) {
      if (data != null && typeof data !== 'string') throw new Page.LoadProblem('This program is not a Text program.');
      // What changes the code's room goes first (the gutter's width too): a large program is laid
      // out once, at length.
      clearOutput();
      shownError = null;
      placeError();
      code.value = data || '';
      var count = lineCount();
      drawGutter(count, null, 0, Math.min(count, Math.ceil(window.innerHeight / lineHeight()) + GUTTER_MARGIN));
      code.scrollTop = 0;
      renderGutter(count);
    },
    shown: function () { renderGutter(); placeError(); },
    unload: function () {
      code.value = '';
      clearOutput();
      closeCompletions();
      showError(null);
    },
    data: function () { return code.value; },
    code: function () { return code.value; },
    showError: function (error) {
      showError(error);
      dropErrorOutput();
      if (error) errorOutput = writeOutput('error', (typeof error.line === 'number' && error.line >= 1 ? 'Line ' + error.line + ': ' : '') + error.message);
    },
    // Lines the running program wrote ({level, text}), and the start of a new run.
    writeOutput: function (lines) { lines.forEach(function (line) { writeOutput(line.level, String(line.text)); }); },
    clearOutput: clearOutput,
    keyboardCommand: function (commandType, command) {
      if (commandType === 'insert') insert(String(command));
      else if (commandType === 'snippet') insertSnippet(String(command));
    },
    reformat: function () {
      if (code.readOnly) return;
      code.value = reformat(code.value);
      code.dispatchEvent(new Event('input'));
    },
    resetView: function () {
      code.scrollTop = 0;
      code.scrollLeft = 0;
    },
    showCode: function () { code.focus(); },
    setModel: function () {},
    streamColor: function () {}
  };
})();
