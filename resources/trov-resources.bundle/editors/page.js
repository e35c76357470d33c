// What the three canvases of the editor page share: the application's AppBridge, the page's
// options, saving, and the messages that preview a choice on the connected robot.
(function () {
  'use strict';

  // A change is saved once editing has paused this long (milliseconds).
  var SAVE_DELAY = 1000;

  // A program's data that its canvas cannot read: the page shows the message and keeps the
  // program as it is.
  function LoadProblem(message) {
    this.name = 'LoadProblem';
    this.message = message;
  }
  LoadProblem.prototype = Object.create(Error.prototype);

  var Page = {
    bridge: null,
    options: {},
    canvases: {},
    LoadProblem: LoadProblem,
    saveTimer: null,
    // Set by the editor: saves the program with its canvas's data now.
    saveNow: function () {},

    post: function (name) {
      var args = Array.prototype.slice.call(arguments, 1);
      if (Page.bridge && typeof Page.bridge[name] === 'function') Page.bridge[name].apply(Page.bridge, args);
    },

    readOnly: function () { return !!Page.options.readOnly; },

    // A canvas tells of a change of its program; it is saved when the editing pauses.
    changed: function () {
      if (Page.readOnly()) return;
      if (Page.saveTimer) window.clearTimeout(Page.saveTimer);
      Page.saveTimer = window.setTimeout(function () { Page.flush(); }, SAVE_DELAY);
    },

    // Saves a change that is still waiting, at once.
    flush: function () {
      if (!Page.saveTimer) return;
      window.clearTimeout(Page.saveTimer);
      Page.saveTimer = null;
      Page.saveNow();
    },

    cancelSave: function () {
      if (Page.saveTimer) window.clearTimeout(Page.saveTimer);
      Page.saveTimer = null;
    },

    // While the learner drags or draws, the program screen's toolbar waits.
    setToolbarEnabled: function (enabled) { Page.post('setToolbarState', !!enabled); },

    // What the page keeps for the application's life (not on disk): the application hands it
    // back in every init.
    persisted: function (key, fallback) {
      var data = Page.options.persistedData || {};
      return Object.prototype.hasOwnProperty.call(data, key) ? data[key] : fallback;
    },
    persist: function (key, value) {
      if (!Page.options.persistedData) Page.options.persistedData = {};
      Page.options.persistedData[key] = value;
      Page.post('persistData', key, value);
    },

    rgb: function (hex) {
      var match = /^#?([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(String(hex));
      if (!match) return null;
      return { r: parseInt(match[1], 16), g: parseInt(match[2], 16), b: parseInt(match[3], 16) };
    },
    hex: function (color) {
      function part(value) { return ('0' + Math.max(0, Math.min(255, Math.round(value))).toString(16)).slice(-2); }
      return '#' + part(color.r) + part(color.g) + part(color.b);
    },

    // Previews on the connected robot.
    previewLed: function (name, hex) {
      var color = Page.rgb(hex);
      if (color) Page.post('setRobotLED', name, color);
    },
    previewLevel: function (name, level) { Page.post('setRobotLED', name, Number(level)); },
    previewSound: function (name) { Page.post('playSound', String(name)); },
    previewRobotSound: function (name) { Page.post('playRobotSound', String(name)); },
    previewAnimation: function (nameOrAnimation) {
      Page.post('playRobotAnimation', typeof nameOrAnimation === 'string' ? nameOrAnimation : JSON.stringify(nameOrAnimation));
    },
    stopPreviews: function () {
      Page.post('stopSound');
      Page.post('stopRobotSound');
      Page.post('stopRobotAnimation');
    },

    // The connected or chosen robot's model as RobotFunctions names it; null for none.
    model: null,

    // The line at the foot of a canvas that tells of its program's runtime error.
    errorBanner: function (section) {
      var banner = document.createElement('div');
      banner.className = 'canvas-error';
      banner.setAttribute('role', 'alert');
      banner.hidden = true;
      section.appendChild(banner);
      return banner;
    },

    escapeHtml: function (text) {
      return String(text).replace(/[&<>"']/g, function (c) {
        return { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' }[c];
      });
    }
  };

  window.Page = Page;
})();
