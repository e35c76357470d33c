// The Draw canvas: the learner draws the robot's path with the pointer on a grid, a colour for
// each stroke, at a speed of their choice; undo takes back the last stroke, clear all of them.
(function () {
  'use strict';

  var CELL = 24;            // pixels of one grid cell
  var STEP = 0.2;           // cells the pointer moves before the path takes a new point
  var LINE_WIDTH = 5;
  var COLORS = ['#00aeef', '#7ac143', '#ffd200', '#f7941d', '#e94952', '#a05eb5', '#ffffff', '#1e2a32'];

  var section = document.getElementById('draw-canvas');
  var surface = document.getElementById('draw-surface');
  var palette = document.getElementById('draw-colors');
  var speed = document.getElementById('draw-speed');
  var undo = document.getElementById('draw-undo');
  var clear = document.getElementById('draw-clear');
  var codeView = document.getElementById('draw-code');
  var problem = Page.errorBanner(section);

  var path = { version: 1, speed: DrawPath.DEFAULT_SPEED, strokes: [] };
  var color = COLORS[0];
  var stroke = null;
  var readOnly = false;

  function context() { return surface.getContext('2d'); }

  function fitSurface() {
    var ratio = window.devicePixelRatio || 1;
    var width = surface.clientWidth;
    var height = surface.clientHeight;
    if (surface.width !== Math.round(width * ratio) || surface.height !== Math.round(height * ratio)) {
      surface.width = Math.round(width * ratio);
      surface.height = Math.round(height * ratio);
    }
    context().setTransform(ratio, 0, 0, ratio, 0, 0);
  }

  function drawGrid(g) {
    var width = surface.clientWidth;
    var height = surface.clientHeight;
    g.fillStyle = '#fafafa';
    g.fillRect(0, 0, width, height);
    g.strokeStyle = '#e3e6e8';
    g.lineWidth = 1;
    g.beginPath();
    for (var x = 0.5; x < width; x += CELL) { g.moveTo(x, 0); g.lineTo(x, height); }
    for (var y = 0.5; y < height; y += CELL) { g.moveTo(0, y); g.lineTo(width, y); }
    g.stroke();
  }

  function drawStroke(g, entry) {
    var points = entry.points;
    if (points.length === 0) return;
    g.strokeStyle = entry.color === '#ffffff' ? '#c8ced2' : entry.color;
    g.lineWidth = LINE_WIDTH;
    g.lineCap = 'round';
    g.lineJoin = 'round';
    g.beginPath();
    g.moveTo(points[0][0] * CELL, points[0][1] * CELL);
    for (var i = 1; i < points.length; i++) g.lineTo(points[i][0] * CELL, points[i][1] * CELL);
    g.stroke();
  }

  // The robot starts at the first stroke's start: a ring marks it.
  function drawStart(g) {
    var first = path.strokes.find(function (entry) { return entry.points.length > 0; });
    if (!first) return;
    g.strokeStyle = '#1e2a32';
    g.lineWidth = 2;
    g.beginPath();
    g.arc(first.points[0][0] * CELL, first.points[0][1] * CELL, LINE_WIDTH + 3, 0, 2 * Math.PI);
    g.stroke();
  }

  function render() {
    if (section.hidden) return;
    fitSurface();
    var g = context();
    drawGrid(g);
    path.strokes.forEach(function (entry) { drawStroke(g, entry); });
    if (stroke) drawStroke(g, stroke);
    drawStart(g);
    // The code beside the path follows every stroke taken, undone or cleared.
    if (!codeView.hidden) codeView.querySelector('pre').textContent = DrawPath.program(path);
    undo.disabled = readOnly || path.strokes.length === 0;
    clear.disabled = readOnly || path.strokes.length === 0;
  }

  function cellOf(event) {
    var box = surface.getBoundingClientRect();
    return [Math.round((event.clientX - box.left) / CELL * 100) / 100, Math.round((event.clientY - box.top) / CELL * 100) / 100];
  }

  function renderPalette() {
    palette.innerHTML = COLORS.map(function (entry) {
      return '<button type="button" role="radio" class="swatch' + (entry === color ? ' chosen' : '') + '" aria-checked="' +
             (entry === color) + '" aria-label="' + entry + '" data-color="' + entry + '" style="background:' + entry + '"></button>';
    }).join('');
  }

  palette.addEventListener('click', function (event) {
    var button = event.target.closest('button');
    if (!button || readOnly) return;
    color = button.getAttribute('data-color');
    renderPalette();
    Page.persist('drawColor', color);
    Page.previewLed('MAIN', color);
  });

  speed.addEventListener('input', function () {
    path.speed = Number(speed.value);
    Page.persist('drawSpeed', path.speed);
    Page.changed();
  });

  undo.addEventListener('click', function () {
    if (readOnly || path.strokes.length === 0) return;
    path.strokes.pop();
    render();
    Page.changed();
  });

  clear.addEventListener('click', function () {
    if (readOnly || path.strokes.length === 0) return;
    path.strokes = [];
    render();
    Page.changed();
  });

  surface.addEventListener('pointerdown', function (event) {
    if (readOnly || event.button !== 0) return;
    // A pointer the engine does not know (a synthetic one) cannot be captured; the stroke goes on.
    try {
      surface.setPointerCapture(event.pointerId);
    } catch (error) {}
    stroke = { color: color, points: [cellOf(event)] };
    problem.hidden = true;
    Page.setToolbarEnabled(false);
    render();
  });

  surface.addEventListener('pointermove', function (event) {
    if (!stroke) return;
    var point = cellOf(event);
    var last = stroke.points[stroke.points.length - 1];
    if (Math.hypot(point[0] - last[0], point[1] - last[1]) < STEP) return;
    stroke.points.push(point);
    var g = context();
    g.strokeStyle = stroke.color === '#ffffff' ? '#c8ced2' : stroke.color;
    g.lineWidth = LINE_WIDTH;
    g.lineCap = 'round';
    g.beginPath();
    g.moveTo(last[0] * CELL, last[1] * CELL);
    g.lineTo(point[0] * CELL, point[1] * CELL);
    g.stroke();
  });

  function endStroke() {
    if (!stroke) return;
    if (stroke.points.length > 1) {
      path.strokes.push(stroke);
      Page.changed();
    }
    stroke = null;
    Page.setToolbarEnabled(true);
    render();
  }
  surface.addEventListener('pointerup', endStroke);
  surface.addEventListener('pointercancel', endStroke);
  window.addEventListener('resize', render);

  Page.canvases.draw = {
    section: section,
    pageName: 'drawCanvas',
    help: {
      title: 'Draw programs',
      text: 'Draw the path your robot rolls with your finger or the mouse. Each line takes the colour you pick, ' +
            'the robot lights up in it; the slider sets the speed. Undo takes back the last line.',
      link: '/help/draw'
    },
    init: function (isReadOnly) {
      readOnly = isReadOnly;
      speed.disabled = readOnly;
      color = Page.persisted('drawColor', COLORS[0]);
      if (COLORS.indexOf(color) < 0) color = COLORS[0];
      renderPalette();
    },
    load: function (data) {
      path = DrawPath.parse(data, Page.persisted('drawSpeed', DrawPath.DEFAULT_SPEED));
      speed.value = String(path.speed);
      stroke = null;
      problem.hidden = true;
    },
    shown: render,
    unload: function () {
      path = { version: 1, speed: DrawPath.DEFAULT_SPEED, strokes: [] };
      stroke = null;
      codeView.hidden = true;
    },
    data: function () { return DrawPath.serialize(path); },
    code: function () { return DrawPath.program(path); },
    showError: function (error) {
      problem.hidden = !error;
      problem.textContent = error ? error.message : '';
    },
    keyboardCommand: function () {},
    reformat: function () {},
    resetView: render,
    showCode: function () {
      codeView.hidden = !codeView.hidden;
      render();
    },
    setModel: function () {},
    streamColor: function () {},
    // For the page's own tests and tools: strokes given as points.
    addStroke: function (strokeColor, points) {
      path.strokes.push({ color: strokeColor, points: points });
      render();
      Page.changed();
    }
  };
})();
