// The editor page of Kuldar Quev: the Blocks, Draw and Text canvases. The application drives it
// through the global `Editor` and hears from it through the `AppBridge` it passes to init; the
// program's canvas is the one its program_type names.
(function () {
  'use strict';

  // programLoadError codes of this page: the record is no program file, or its data cannot be
  // read by its canvas (the program stays as it is); or its canvas is none of this page's.
  var LOAD_ERROR_NOT_A_PROGRAM = 1;
  var LOAD_ERROR_UNSUPPORTED_CANVAS = 3;
  var CANVAS_OF_TYPE = { block: 'block', draw: 'draw', text: 'text' };
  // The analytics vocabulary's words for the canvases' pages.
  var ANALYTICS_PAGE = { block: 'block_canvas', draw: 'draw_canvas', text: 'text_canvas' };

  var loadProblem = document.getElementById('load-problem');
  var help = document.getElementById('help');
  var status = document.getElementById('status');

  var busy = document.getElementById('opening');
  var program = null;
  var canvas = null;
  var canvasName = null;
  var loads = 0;          // counts the loads, so that one that was overtaken does not finish
  var opening = null;     // while a large program opens: the promise of its end
  var incoming = null;    // and its program file

  function show(name) {
    Object.keys(Page.canvases).forEach(function (key) { Page.canvases[key].section.hidden = key !== name; });
    canvasName = name;
    canvas = name ? Page.canvases[name] : null;
    if (name) document.body.dataset.canvas = name;
    else delete document.body.dataset.canvas;
    if (canvas) canvas.shown();
  }

  // The bridge writes the program out as it posts it (once, within this call): no copy first.
  Page.saveNow = function () {
    if (Page.readOnly() || !program || !canvas) return;
    program.data = canvas.data();
    Page.post('saveProgram', program);
  };

  function refuse(code, message) {
    Page.cancelSave();
    ++loads;
    opening = null;
    incoming = null;
    busy.hidden = true;
    program = null;
    show(null);
    loadProblem.textContent = message;
    loadProblem.hidden = false;
    Page.post('programLoadError', code);
  }

  document.getElementById('help-link').addEventListener('click', function (event) {
    event.preventDefault();
    post('openUrl', event.currentTarget.getAttribute('href'), document.getElementById('help-title').textContent);
  });
  document.getElementById('help-close').addEventListener('click', function () { Editor.hideModal(); });
  // Escape closes the help as it closes the application's sheets; the key goes no further.
  document.addEventListener('keydown', function (event) {
    if (event.key !== 'Escape' || help.hidden) return;
    event.preventDefault();
    event.stopPropagation();
    Editor.hideModal();
  }, true);

  function post() { Page.post.apply(Page, arguments); }

  var Editor = {
    AudioState: { NORMAL_VOLUME: 'normal', LOW_VOLUME: 'low' },

    init: function (appBridge, initOptions) {
      Page.bridge = appBridge;
      Page.options = initOptions || {};
      if (Page.options.locale) document.documentElement.lang = Page.options.locale;
      document.body.dir = Page.options.rtl ? 'rtl' : 'ltr';
      Object.keys(Page.canvases).forEach(function (key) { Page.canvases[key].init(Page.readOnly()); });
      if (canvas) canvas.shown();
    },

    loadProgram: function (programFile) {
      Page.flush();
      if (!programFile || typeof programFile !== 'object' || Array.isArray(programFile)) {
        refuse(LOAD_ERROR_NOT_A_PROGRAM, 'This program could not be loaded.');
        return;
      }
      var name = CANVAS_OF_TYPE[programFile.program_type];
      if (!name) {
        refuse(LOAD_ERROR_UNSUPPORTED_CANVAS, 'This program was made on a canvas this version does not have.');
        return;
      }
      loadProblem.hidden = true;
      program = null;
      opening = null;
      incoming = null;
      show(name);
      var load = ++loads;
      function failed(error) {
        if (!(error instanceof Page.LoadProblem)) throw error;
        refuse(LOAD_ERROR_NOT_A_PROGRAM, error.message);
      }
      function loaded() {
        opening = null;
        incoming = null;
        busy.hidden = true;
        program = programFile;
        canvas.shown();
        post('trackAnalyticsEvent', 'viewed', { from: ANALYTICS_PAGE[name] });
        post('turnOnRobotLEDs');
        post('programLoaded');
        // A large program is shown before all of it is built: a damaged block found later still
        // refuses it.
        var whole = canvas.whole && canvas.whole();
        if (whole) whole.then(null, function (error) { if (load === loads) failed(error); });
      }
      var pending;
      try {
        pending = canvas.load(programFile.data);
      } catch (error) {
        failed(error);
        return;
      }
      if (!pending) {
        loaded();
        return;
      }
      opening = pending.then(function () {
        if (load === loads) loaded();
      }, function (error) {
        if (load !== loads) return;
        opening = null;
        incoming = null;
        failed(error);
      });
      incoming = programFile;
      busy.hidden = false;
    },

    unloadProgram: function () {
      ++loads;
      opening = null;
      incoming = null;
      busy.hidden = true;
      Page.flush();
      if (canvas) canvas.unload();
      if (program) {
        Page.stopPreviews();
        post('turnOffRobotLEDs');
      }
      program = null;
      show(null);
      // The application lets go of the page once this call has answered: a save still going out
      // in parts goes whole before.
      if (window.kqSendWaitingMessages) window.kqSendWaitingMessages();
    },

    // An edit still waiting to be saved is saved first: its save would otherwise stop the run
    // that this code starts.
    requestCode: function () {
      var waiting = opening || (canvas && canvas.whole && canvas.whole());
      if (waiting) {
        var load = loads;
        waiting.then(function () { if (load === loads) Editor.requestCode(); }, function () {});
        return;
      }
      Page.flush();
      post('returnRequestCode', canvas && program ? canvas.code() : '');
    },

    runtimeError: function (error) { if (canvas) canvas.showError(error || null); },

    // What a running program writes to its console, shown by a canvas that has an output.
    programOutput: function (output) {
      if (canvas && canvas.writeOutput && output && Array.isArray(output.lines)) canvas.writeOutput(output.lines);
    },
    clearOutput: function () { if (canvas && canvas.clearOutput) canvas.clearOutput(); },

    keyboardCommand: function (commandType, command) { if (canvas) canvas.keyboardCommand(commandType, command); },

    modifyProgram: function (field, value) {
      var target = program || incoming;
      if (target) target[field] = value;
    },

    // The flag tells a run in the virtual world from one on a robot, whatever the name says.
    setConnectedRobot: function (robot, virtualEnv) {
      status.hidden = !robot;
      status.textContent = robot && robot.name ? robot.name : '';
      Page.model = robot ? RobotFunctions.modelOfRobotId(robot.id) : null;
      Object.keys(Page.canvases).forEach(function (key) { Page.canvases[key].setModel(Page.model); });
      status.classList.toggle('virtual', !!robot && virtualEnv === true);
    },

    setAudioState: function () {},

    reformatCode: function () { if (canvas && !Page.readOnly()) canvas.reformat(); },

    resetView: function () {
      if (canvas) canvas.resetView();
      Editor.hideModal();
    },

    showCode: function () { if (canvas) canvas.showCode(); },
    showHelp: function () {
      var about = canvas ? canvas.help : Page.canvases.text.help;
      document.getElementById('help-title').textContent = about.title;
      document.getElementById('help-text').textContent = about.text;
      document.getElementById('help-link').setAttribute('href', about.link);
      help.hidden = false;
      document.getElementById('help-close').focus();
      post('showHelpContent', canvasName || 'text');
    },
    hideModal: function () { help.hidden = true; },
    setAnimationFramesLoaded: function () {},
    streamColorData: function (r, g, b) { if (canvas) canvas.streamColor(Number(r), Number(g), Number(b)); },
    pingCanvas: function () { return true; }
  };

  window.Editor = Editor;
})();
