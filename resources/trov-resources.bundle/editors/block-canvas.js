// The Blocks canvas on Blockly: the toolbox of the connected or chosen robot model, Blockly's own
// serialisation as the program's data, the JavaScript of the Text canvas as its code, and a
// runtime error shown on the block whose code raised it.
(function () {
  'use strict';

  var generator = window.javascript.javascriptGenerator;
  // Each statement's code starts with this line while the code is made, so that a line of the
  // code can be traced to its block; the lines are taken out before the code leaves the page.
  var MARKER = '// block %1\n';
  var MARKER_LINE = /^\s*\/\/ block '(.*)'$/;

  var section = document.getElementById('block-canvas');
  var host = document.getElementById('blockly');
  var reading = document.getElementById('color-reading');
  var readingSwatch = document.getElementById('color-reading-swatch');
  var readingUse = document.getElementById('color-reading-use');
  var codeView = document.getElementById('generated-code');
  var problem = Page.errorBanner(section);

  var workspace = null;
  var readOnly = false;
  var model = null;
  var quiet = false;        // while the page itself changes the workspace
  var lineBlocks = [];      // the block of each line of the last code made
  var errorBlockId = null;
  var colorSensorOn = false;
  var seenColor = null;
  var loads = 0;            // counts the loads, so that a load that was overtaken stops
  var opening = null;       // a large program's opening, until the whole program is read
  var program = null;       // and the same while the program is open: it draws the stacks kept as data
  var loading = null;       // the data it opened, which stands for it until the learner edits
  var edited = false;       // whether the learner changed the program while it was opening
  // Data this long (characters) and longer is read, and the workspace made the first time, each
  // in a task of its own before the program is opened: tens of milliseconds each with a huge one.
  var LARGE_DATA = 64 * 1024;

  // Blockly's keyboard cursor blinks by SVG animations that run whether it is shown or not, so
  // an idle workspace kept the page drawing every frame. This page has no keyboard navigation,
  // which is what shows the cursor: its blinking waits for a start that never comes.
  var blink = Blockly.blockRendering.MarkerSvg.prototype.getBlinkProperties_;
  Blockly.blockRendering.MarkerSvg.prototype.getBlinkProperties_ = function () {
    return Object.assign(blink.apply(this, arguments), { begin: 'indefinite' });
  };

  var THEME = Blockly.Theme.defineTheme('kuldar', {
    base: Blockly.Themes.Classic,
    fontStyle: { family: 'Roboto, "Helvetica Neue", Arial, sans-serif', size: 12 }
  });

  function create() {
    if (workspace) return;
    var options = {
      theme: THEME,
      readOnly: readOnly,
      media: 'blockly/media/',
      sounds: false,
      trashcan: !readOnly,
      grid: { spacing: 24, length: 3, colour: '#e3e6e8', snap: true },
      zoom: { controls: true, wheel: true, startScale: 0.9 },
      move: { scrollbars: true, drag: true, wheel: false }
    };
    if (!readOnly) options.toolbox = BlockDefinitions.toolbox(model);
    workspace = Blockly.inject(host, options);
    workspace.addChangeListener(Blockly.Events.disableOrphans);
    workspace.addChangeListener(changed);
    StackCulling.attach(workspace);
    watchFlyout();
  }

  // An open flyout takes its width once its blocks have been drawn, which Blockly does on a later
  // frame, and again when its fonts come: each time it changes, the start block is kept clear.
  function watchFlyout() {
    var toolbox = workspace.getToolbox && workspace.getToolbox();
    var flyout = toolbox && toolbox.getFlyout && toolbox.getFlyout();
    if (!flyout || !window.ResizeObserver) return;
    new ResizeObserver(keepStartClear).observe(flyout.getWorkspace().getParentSvg());
  }

  function quietly(change) {
    quiet = true;
    Blockly.Events.disable();
    try {
      return change();
    } finally {
      Blockly.Events.enable();
      quiet = false;
    }
  }

  // Empties the workspace. Blockly's index of connections is an array sorted by height, from
  // which each block's connections are cut out one at a time: the lowest stacks go first, so that
  // each cut is near its end (with a large program, half the time it took).
  function empty() {
    var tops = workspace.getTopBlocks(false).map(function (block) { return { block: block, y: block.getRelativeToSurfaceXY().y }; });
    tops.sort(function (a, b) { return b.y - a.y; });
    workspace.isClearing = true;
    try {
      tops.forEach(function (top) { top.block.dispose(false); });
    } finally {
      workspace.isClearing = false;
    }
    workspace.clear();
  }

  function clearError() {
    if (errorBlockId) {
      var block = workspace && workspace.getBlockById(errorBlockId);
      if (block) block.setWarningText(null);
    }
    errorBlockId = null;
    problem.hidden = true;
  }

  function updateColorSensor() {
    var wanted = !readOnly && (workspace.getBlocksByType('kq_on_color', false).length > 0 ||
                               (!!program && program.shelf.stacks.some(function (stack) { return stack.state.type === 'kq_on_color'; })));
    reading.hidden = !wanted;
    if (wanted === colorSensorOn) return;
    colorSensorOn = wanted;
    Page.post('enableColorSensor', wanted);
  }

  function changed(event) {
    if (quiet) return;
    if (event.type === Blockly.Events.BLOCK_DRAG) {
      Page.setToolbarEnabled(!event.isStart);
      return;
    }
    // The flyout's later growth is watched (watchFlyout).
    if (event.type === Blockly.Events.TOOLBOX_ITEM_SELECT) keepStartClear();
    if (event.isUiEvent) return;
    if (event.type === Blockly.Events.BLOCK_CHANGE && event.element === 'field') {
      var block = workspace.getBlockById(event.blockId);
      var definition = block && BlockDefinitions.definition(block.type);
      if (definition && definition.preview) definition.preview(block);
    }
    clearError();
    edited = true;
    updateColorSensor();
    Page.changed();
  }

  // Runs a step of a large program's opening: false if the program turned out damaged (its
  // opening then fails and the page says so).
  function attempt(step) {
    if (!program) return true;
    try {
      program[step]();
      return true;
    } catch (error) {
      return false;
    }
  }

  // Readies a large program for saving and running.
  function ready() { return attempt('ready'); }

  // Draws every stack of a large program, for what works on the drawn blocks alone.
  function drawAll() { return attempt('drawAll'); }

  function dropProgram() {
    if (program) program.drop();
    program = null;
    opening = null;
    loading = null;
  }

  function isProgramTop(block) {
    return BlockDefinitions.isHat(block.type) || block.type.indexOf('procedures_def') === 0;
  }

  // The program's code: the event blocks and the learner's functions; loose blocks run nowhere.
  function makeCode() {
    generator.STATEMENT_PREFIX = MARKER;
    var text;
    function generate() {
      generator.init(workspace);
      var parts = [];
      workspace.getTopBlocks(true).forEach(function (block) {
        if (!isProgramTop(block) || !block.isEnabled()) return;
        var code = generator.blockToCode(block);
        if (typeof code === 'string' && code) parts.push(code);
      });
      return generator.finish(parts.join('\n'));
    }
    try {
      text = program ? program.shelf.whole(generate) : generate();
    } finally {
      generator.STATEMENT_PREFIX = null;
    }
    var lines = [];
    var blocks = [];
    var current = null;
    text.split('\n').forEach(function (line) {
      var marker = MARKER_LINE.exec(line);
      if (marker) {
        current = marker[1];
        return;
      }
      lines.push(line);
      blocks.push(current);
    });
    lineBlocks = blocks;
    return lines.join('\n');
  }

  function readState(data) {
    if (data == null || data === '') return null;
    var state;
    try {
      state = JSON.parse(data);
    } catch (error) {
      throw new Page.LoadProblem('This Blocks program could not be read: it is not a block program.');
    }
    if (!state || typeof state !== 'object' || Array.isArray(state))
      throw new Page.LoadProblem('This Blocks program could not be read: it is not a block program.');
    return state;
  }

  // While a program is no more than its "when the program starts", an open flyout must not cover
  // it: the view moves it clear, so that a block dragged out drops under it at once. Measured on
  // the flyout as shown, once the page's fonts have laid its blocks out.
  function keepStartClear() {
    var margin = 24;
    var toolbox = workspace && workspace.getToolbox && workspace.getToolbox();
    var flyout = toolbox && toolbox.getFlyout && toolbox.getFlyout();
    if (!flyout || !flyout.isVisible() || readOnly) return;
    var blocks = workspace.getAllBlocks(false);
    if (blocks.length !== 1 || blocks[0].type !== 'kq_on_start') return;
    var edge = workspace.getParentSvg().getBoundingClientRect().left + toolbox.getWidth() + flyout.getWidth() + margin;
    var left = blocks[0].getSvgRoot().getBoundingClientRect().left;
    if (left < edge) workspace.scroll(workspace.scrollX + edge - left, workspace.scrollY);
  }

  // The workspace menu's choices that work on every block (tidying up, folding, deleting them all)
  // draw a large program's stacks not drawn yet first; the menu itself opens at once.
  ['cleanWorkspace', 'collapseWorkspace', 'expandWorkspace', 'workspaceDelete'].forEach(function (id) {
    var item = Blockly.ContextMenuRegistry.registry.getItem(id);
    if (!item || typeof item.callback !== 'function') return;
    var callback = item.callback;
    item.callback = function (scope) {
      if (scope && scope.workspace === workspace && !drawAll()) return;
      return callback.apply(this, arguments);
    };
  });

  // The stack being built waits aside in pieces: the learner's hand (a drag, the workspace's menu)
  // meets only whole stacks.
  ['pointerdown', 'keydown'].forEach(function (type) {
    host.addEventListener(type, function () {
      try {
        if (program) program.settle();
      } catch (error) {
        // The opening fails and tells the page.
      }
    }, true);
  });

  readingUse.addEventListener('click', function () {
    var block = Blockly.common.getSelected();
    if (!seenColor || !block || !block.getField || !block.getField('COLOR')) return;
    block.setFieldValue(seenColor, 'COLOR');
  });

  // Opens the program of this data (read as `state`) in the workspace; the promise or null as load's.
  function open(data, state) {
    create();
    clearError();
    var load = ++loads;
    dropProgram();
    host.classList.remove('filling');
    function failed(error) {
      if (load === loads) {
        dropProgram();
        quietly(empty);
      }
      if (error instanceof Page.LoadProblem) return error;
      return new Page.LoadProblem('This Blocks program could not be read: ' + error.message);
    }
    var pending;
    try {
      quietly(empty);
      if (!state) quietly(function () { Blockly.serialization.blocks.append({ type: 'kq_on_start', x: 40, y: 40 }, workspace); });
      else pending = BlockLoader.load(state, workspace, quietly, function () { return load === loads; });
    } catch (error) {
      throw failed(error);
    }
    if (!pending) {
      updateColorSensor();
      return null;
    }
    opening = pending;
    program = pending;
    loading = data;
    edited = false;
    pending.whole = pending.whole.then(function () {
      if (opening !== pending) return;
      opening = null;
      updateColorSensor();
    }, function (error) { throw failed(error); });
    pending.whole.catch(function () {});
    // Out of the layout until the part in view is there: the engine would otherwise lay out
    // every block drawn so far after each piece.
    host.classList.add('filling');
    function reveal() {
      host.classList.remove('filling');
      Blockly.svgResize(workspace);
    }
    // Laying out what is shown takes a task of its own, not the end of the last piece's.
    return pending.shown.then(function () {
      return new Promise(function (resolve) { window.setTimeout(resolve, 0); });
    }).then(reveal, function (error) {
      reveal();
      throw failed(error);
    });
  }

  // Runs the step in a later task of the page, unless another load came first: an overtaken
  // load never settles, as one overtaken while it opens.
  function later(load, step) {
    return new Promise(function (resolve, reject) {
      window.setTimeout(function () {
        if (load !== loads) return;
        try {
          resolve(step());
        } catch (error) {
          reject(error);
        }
      }, 0);
    });
  }

  Page.canvases.block = {
    section: section,
    pageName: 'blockCanvas',
    help: {
      title: 'Block programs',
      text: 'Drag blocks from the categories on the left under "when the program starts" and press start. ' +
            'Only the blocks your robot can do are offered.',
      link: '/help/blocks'
    },
    init: function (isReadOnly) {
      if (workspace && isReadOnly !== readOnly) {
        ++loads;
        dropProgram();
        workspace.dispose();
        workspace = null;
      }
      readOnly = isReadOnly;
    },
    // A large program opens over several tasks: the promise tells when the part in view is shown;
    // whole() when the rest is built. Its data is read, and the workspace made the first time, in
    // tasks of their own first.
    load: function (data) {
      if (typeof data !== 'string' || data.length < LARGE_DATA) return open(data, readState(data));
      var load = ++loads;
      var state;
      return later(load, function () { state = readState(data); })
        .then(function () { return later(load, create); })
        .then(function () { return later(load, function () { return open(data, state); }); });
    },
    whole: function () { return opening ? opening.whole : null; },
    shown: function () { if (workspace) Blockly.svgResize(workspace); },
    unload: function () {
      ++loads;
      dropProgram();
      host.classList.remove('filling');
      if (!workspace) return;
      quietly(empty);
      clearError();
      codeView.hidden = true;
      if (colorSensorOn) Page.post('enableColorSensor', false);
      colorSensorOn = false;
    },
    data: function () {
      if (!program) return JSON.stringify(Blockly.serialization.workspaces.save(workspace));
      if (opening && !edited) return loading;
      try {
        program.settle();
      } catch (error) {
        return loading;
      }
      return JSON.stringify(program.shelf.save(Blockly.serialization.workspaces.save(workspace)));
    },
    code: function () { return workspace && ready() ? makeCode() : ''; },
    showError: function (error) {
      clearError();
      if (!error) return;
      var id = typeof error.line === 'number' && error.line >= 1 ? lineBlocks[error.line - 1] : null;
      var block = id && workspace.getBlockById(id);
      if (id && !block && program && program.drawHolding(id)) block = workspace.getBlockById(id);
      if (block) {
        errorBlockId = id;
        StackCulling.reveal(block);
        block.setWarningText(error.message);
        block.select();
        workspace.centerOnBlock(id);
      }
      problem.textContent = error.message;
      problem.hidden = false;
    },
    keyboardCommand: function () {},
    reformat: function () { if (workspace && !readOnly && drawAll()) workspace.cleanUp(); },
    resetView: function () {
      if (!workspace) return;
      workspace.setScale(0.9);
      workspace.scrollCenter();
      codeView.hidden = true;
    },
    showCode: function () {
      codeView.querySelector('pre').textContent = ready() ? makeCode() : '';
      codeView.hidden = !codeView.hidden;
    },
    setModel: function (newModel) {
      model = newModel;
      if (workspace && !readOnly) workspace.updateToolbox(BlockDefinitions.toolbox(model));
    },
    streamColor: function (r, g, b) {
      seenColor = Page.hex({ r: r, g: g, b: b });
      readingSwatch.style.background = seenColor;
    },
    // For the page's own tests and tools.
    workspace: function () { return workspace; },
    errorBlockId: function () { return errorBlockId; }
  };
})();
