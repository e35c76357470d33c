// A Draw program's path: its data (the strokes drawn, in grid cells, each with its colour, and
// the speed) and the program it makes: heading, speed and time segments and colour changes that
// the program runtime runs as any Text program.
(function () {
  'use strict';

  var VERSION = 1;
  var DEFAULT_SPEED = 120;
  var MIN_SPEED = 20;
  var MAX_SPEED = 255;
  // Seconds to cross one grid cell at full speed; slower speeds take longer in proportion.
  var CELL_SECONDS_AT_FULL_SPEED = 0.1;
  // A turn of the path smaller than this (degrees) keeps to the segment it is on.
  var TURN_TOLERANCE = 10;
  // Moves shorter than this (cells) are not worth a segment.
  var SHORTEST = 0.05;

  function damaged(why) { return new Page.LoadProblem('This Draw program could not be read: ' + why + '.'); }

  function validPoint(point) {
    return Array.isArray(point) && point.length === 2 && isFinite(point[0]) && isFinite(point[1]) &&
           typeof point[0] === 'number' && typeof point[1] === 'number';
  }

  // The path of the data text; an empty one for a new program. Throws a LoadProblem for data
  // that is no path of this version.
  function parse(data, fallbackSpeed) {
    if (data == null || data === '') return { version: VERSION, speed: fallbackSpeed || DEFAULT_SPEED, strokes: [] };
    var path;
    try {
      path = JSON.parse(data);
    } catch (error) {
      throw damaged('it is not a drawing');
    }
    if (!path || typeof path !== 'object' || !Array.isArray(path.strokes)) throw damaged('it is not a drawing');
    if (path.version !== VERSION) throw damaged('it was drawn by another version of the Draw canvas');
    if (typeof path.speed !== 'number' || path.speed < MIN_SPEED || path.speed > MAX_SPEED) throw damaged('its speed is wrong');
    path.strokes.forEach(function (stroke) {
      if (!stroke || !Page.rgb(stroke.color) || !Array.isArray(stroke.points) || !stroke.points.every(validPoint))
        throw damaged('a stroke is damaged');
    });
    return { version: VERSION, speed: path.speed, strokes: path.strokes };
  }

  function serialize(path) {
    return JSON.stringify({ version: VERSION, speed: path.speed, strokes: path.strokes });
  }

  function distance(a, b) { return Math.hypot(b[0] - a[0], b[1] - a[1]); }

  // 0 ahead (up the grid), clockwise, whole degrees 0 to 359.
  function heading(from, to) {
    var degrees = Math.atan2(to[0] - from[0], from[1] - to[1]) * 180 / Math.PI;
    return ((Math.round(degrees) % 360) + 360) % 360;
  }

  function turn(a, b) {
    var difference = Math.abs(a - b) % 360;
    return difference > 180 ? 360 - difference : difference;
  }

  // The corners of a stroke: where it turns by more than the tolerance.
  function corners(points) {
    var result = [points[0]];
    var start = points[0];
    for (var i = 1; i < points.length; i++) {
      var point = points[i];
      if (distance(start, point) < SHORTEST) continue;
      var next = points[i + 1];
      if (next && distance(point, next) >= SHORTEST && turn(heading(start, point), heading(point, next)) > TURN_TOLERANCE) {
        result.push(point);
        start = point;
      }
    }
    var last = points[points.length - 1];
    if (result.length === 1 || distance(result[result.length - 1], last) >= SHORTEST) result.push(last);
    return result;
  }

  function seconds(cells, speed) {
    return Math.max(0.01, Math.round(cells * CELL_SECONDS_AT_FULL_SPEED * MAX_SPEED / speed * 100) / 100);
  }

  function rollLine(from, to, speed) {
    return '  await roll(' + heading(from, to) + ', ' + speed + ', ' + seconds(distance(from, to), speed) + ');';
  }

  // The program of the path: the robot starts where the first stroke starts, lights its colour
  // and rolls along it; between strokes it rolls dark to the next one's start.
  function program(path) {
    var speed = Math.round(path.speed);
    var lines = ['// A Draw program: the path as headings, speeds and times.', 'async function startProgram() {'];
    var at = null;
    path.strokes.forEach(function (stroke) {
      if (stroke.points.length === 0) return;
      var points = corners(stroke.points);
      if (at && distance(at, points[0]) >= SHORTEST) {
        lines.push('  setMainLed("#000000");');
        lines.push(rollLine(at, points[0], speed));
      }
      lines.push('  setMainLed("' + stroke.color.toLowerCase() + '");');
      for (var i = 1; i < points.length; i++) lines.push(rollLine(points[i - 1], points[i], speed));
      at = points[points.length - 1];
    });
    lines.push('  stopRoll();', '}', '');
    return lines.join('\n');
  }

  window.DrawPath = {
    MIN_SPEED: MIN_SPEED,
    MAX_SPEED: MAX_SPEED,
    DEFAULT_SPEED: DEFAULT_SPEED,
    parse: parse,
    serialize: serialize,
    program: program,
    heading: heading
  };
})();
