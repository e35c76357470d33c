// Opens a Blocks program of any size without holding the page for long: a small one in one go,
// a large one a piece of about PIECE blocks at a time, each piece in its own task, so that the
// page keeps drawing and answering in between.
(function () {
  'use strict';

  var PIECE = 150;

  // Blockly bumps apart the blocks near every stack it draws. A program being opened has its
  // blocks where they were saved, so bumping would only move them; and looking for neighbours
  // among thousands of blocks after each piece was most of what a large program took to open.
  var bump = Blockly.BlockSvg.prototype.bumpNeighbours;
  Blockly.BlockSvg.prototype.bumpNeighbours = function () {
    if (this.workspace && this.workspace.kqOpening) return;
    return bump.apply(this, arguments);
  };

  function inputNames(state) { return state.inputs ? Object.keys(state.inputs) : []; }

  // Blocks in a stack: each block of its chain with everything in its inputs.
  function size(head) {
    var count = 0;
    for (var state = head; state; state = state.next && state.next.block) {
      count += 1;
      inputNames(state).forEach(function (name) {
        var input = state.inputs[name];
        if (input.block) count += size(input.block);
        if (input.shadow) count += size(input.shadow);
      });
    }
    return count;
  }

  function idOf(state) {
    if (!state.id) state.id = Blockly.utils.idGenerator.genUid();
    return state.id;
  }

  // The stack starting at `head` as pieces, appended in the order of the list: a piece comes
  // after the pieces that hang from it (the rest of its chain, a large input's stack), which it
  // takes in once it is there. Building from the bottom keeps each connection from redrawing
  // the blocks already above it. Returns the id of the head block.
  function plan(head, pieces) {
    var chain = [];
    for (var state = head; state; state = state.next && state.next.block) {
      var copy = Object.assign({}, state);
      delete copy.next;
      chain.push(copy);
    }
    var segments = [];
    var segment = [];
    var weight = 0;
    chain.forEach(function (element) {
      var own = 1;
      element.detached = [];
      if (element.inputs) element.inputs = Object.assign({}, element.inputs);
      inputNames(element).forEach(function (name) {
        var input = element.inputs[name];
        var inside = (input.block ? size(input.block) : 0) + (input.shadow ? size(input.shadow) : 0);
        if (input.block && inside > PIECE / 2) {
          element.detached.push({ input: name, block: input.block });
          element.inputs[name] = Object.assign({}, input);
          delete element.inputs[name].block;
          inside -= size(input.block);
        }
        own += inside;
      });
      if (segment.length && weight + own > PIECE) {
        segments.push(segment);
        segment = [];
        weight = 0;
      }
      segment.push(element);
      weight += own;
    });
    segments.push(segment);

    var following = null;
    for (var i = segments.length - 1; i >= 0; i--) {
      var elements = segments[i];
      var links = [];
      elements.forEach(function (element) {
        element.detached.forEach(function (detached) {
          links.push({ parent: idOf(element), input: detached.input, child: plan(detached.block, pieces) });
        });
        delete element.detached;
      });
      for (var j = 0; j + 1 < elements.length; j++) elements[j].next = { block: elements[j + 1] };
      if (following) links.push({ parent: idOf(elements[elements.length - 1]), input: null, child: following });
      pieces.push({ state: elements[0], links: links });
      following = idOf(elements[0]);
    }
    return following;
  }

  function damaged(why) { return new Page.LoadProblem('This Blocks program could not be read: ' + why); }

  function link(workspace, entry) {
    var parent = workspace.getBlockById(entry.parent);
    var child = workspace.getBlockById(entry.child);
    var input = parent && entry.input !== null ? parent.getInput(entry.input) : null;
    var connection = entry.input === null ? parent && parent.nextConnection : input && input.connection;
    var childConnection = child && (child.previousConnection || child.outputConnection);
    if (!connection || !childConnection || !workspace.connectionChecker.canConnect(connection, childConnection, false)) {
      throw damaged('a block does not fit where it is.');
    }
    connection.connect(childConnection);
  }

  // A piece waits for the blocks above it far from the program's own blocks, which would
  // otherwise be pushed aside to make room for it.
  var ASIDE = -100000;

  function appendPiece(workspace, piece) {
    if (piece.state.x === undefined) {
      piece.state.x = ASIDE;
      piece.state.y = ASIDE;
    }
    Blockly.serialization.blocks.append(piece.state, workspace, { recordUndo: false });
    piece.links.forEach(function (entry) { link(workspace, entry); });
    Blockly.renderManagement.triggerQueuedRenders(workspace);
  }

  // Loads the state into the empty workspace; `quietly` runs a change with the page's change
  // listener and Blockly's events off. Returns null when done at once, otherwise a promise of
  // the end of the load; `current` tells whether the load is still wanted.
  function load(state, workspace, quietly, current) {
    var tops = state.blocks && Array.isArray(state.blocks.blocks) ? state.blocks.blocks : [];
    var total = tops.reduce(function (sum, top) { return sum + size(top); }, 0);
    if (total <= PIECE) {
      quietly(function () {
        var outer = workspace.kqOpening;
        workspace.kqOpening = {};
        try {
          Blockly.serialization.workspaces.load(state, workspace);
        } finally {
          workspace.kqOpening = outer;
        }
      });
      return null;
    }
    var rest = Object.assign({}, state, { blocks: Object.assign({}, state.blocks, { blocks: [] }) });
    var pieces = [];
    tops.forEach(function (top) { plan(top, pieces); });
    quietly(function () {
      Blockly.serialization.workspaces.load(rest, workspace);
      workspace.setResizesEnabled(false);
    });
    // This load's own mark: a load that overtook it sets its own, which this one leaves alone.
    var opening = {};
    workspace.kqOpening = opening;
    function opened() { if (workspace.kqOpening === opening) workspace.kqOpening = null; }
    var next = 0;
    return new Promise(function (resolve, reject) {
      function step() {
        if (!current()) {
          opened();
          return;
        }
        try {
          quietly(function () {
            appendPiece(workspace, pieces[next++]);
            if (next === pieces.length) workspace.setResizesEnabled(true);
          });
        } catch (error) {
          opened();
          reject(error);
          return;
        }
        if (next < pieces.length) {
          window.setTimeout(step, 0);
          return;
        }
        opened();
        resolve();
      }
      window.setTimeout(step, 0);
    });
  }

  window.BlockLoader = { load: load, size: size, PIECE: PIECE };
})();
