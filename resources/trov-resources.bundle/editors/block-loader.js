// Opens a Blocks program of any size without holding the page for long. A small one opens in one
// go. A large one is drawn a piece at a time, in tasks of about SLICE milliseconds, so that the
// page keeps drawing and answering in between: first the stacks in view, and then the program is
// shown. The others are kept as data (BlockShelf) and drawn when the view comes near them. Until
// the learner changes it, the program's data is what was opened.
(function () {
  'use strict';

  // A piece is at most PIECE blocks, and as many as the blocks built so far say take about half
  // a task (never fewer than SMALLEST): a piece is built whole, and on a slow or busy computer
  // one of PIECE blocks held the page for half a second and more.
  var PIECE = 150;
  var SMALLEST = 10;
  var FIRST_PIECE = 20;   // before any block was timed
  // A task of SLICE and the frame after it stay well within the 100 ms a click may wait.
  var SLICE = 25;
  // Once the program is shown, its scrollbars follow the stacks built out of view about this
  // often (milliseconds): each change of them is a frame to make for the page and to show for
  // the application, and after every task they cost more than the building.
  var RESIZE_EVERY = 1000;

  // Blockly bumps apart the blocks near every stack it draws. A program being opened has its
  // blocks where they were saved, so bumping would only move them; and looking for neighbours
  // among thousands of blocks after each piece was most of what a large program took to open.
  var bump = Blockly.BlockSvg.prototype.bumpNeighbours;
  Blockly.BlockSvg.prototype.bumpNeighbours = function () {
    if (this.workspace && this.workspace.kqOpening) return;
    return bump.apply(this, arguments);
  };

  // A piece built aside for the blocks above it joins Blockly's index of connections only once it
  // hangs from them, in its place: the index is a sorted array, and adding the piece aside and
  // moving it later cost two changes to it per connection, among the others aside at one height.
  // Blockly adds each block it makes a moment later, and the stack it is in then.
  var track = Blockly.BlockSvg.prototype.setConnectionTracking;
  var tracking = 0;
  function aside(block) {
    while (block.getParent()) block = block.getParent();
    return !!block.kqAside;
  }
  Blockly.BlockSvg.prototype.setConnectionTracking = function (on) {
    if (on && !tracking && this.workspace.kqOpening && aside(this)) return;
    ++tracking;
    try {
      return track.apply(this, arguments);
    } finally {
      --tracking;
    }
  };

  // Blockly places each block it makes before it sets its connections' tracking aside; the first
  // move of a new connection would add it to the index, only to take it out again at once. While
  // this page builds, a new connection only takes its place; it is added when tracked.
  var building = false;
  var moveTo = Blockly.RenderedConnection.prototype.moveTo;
  var WILL_TRACK = Blockly.RenderedConnection.TrackedState.WILL_TRACK;
  Blockly.RenderedConnection.prototype.moveTo = function (x, y) {
    if (!building || this.trackedState !== WILL_TRACK) return moveTo.apply(this, arguments);
    this.x = x;
    this.y = y;
    return false;
  };

  function inputNames(state) { return state.inputs ? Object.keys(state.inputs) : []; }

  // Blocks in a stack: each block of its chain with everything in its inputs. A block of a kind
  // this page does not have is refused here, before anything of the program is built.
  function size(head) {
    var count = 0;
    for (var state = head; state; state = state.next && state.next.block) {
      if (!state || !Object.prototype.hasOwnProperty.call(Blockly.Blocks, state.type))
        throw new TypeError('Invalid block definition for type: ' + (state && state.type));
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
  // takes in once it is there, and waits aside until then. Building from the bottom keeps each
  // connection from redrawing the blocks already above it. Returns the id of the head block.
  function plan(head, pieces, most) {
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
        if (input.block && inside > most / 2) {
          element.detached.push({ input: name, block: input.block });
          element.inputs[name] = Object.assign({}, input);
          delete element.inputs[name].block;
          inside -= size(input.block);
        }
        own += inside;
      });
      if (segment.length && weight + own > most) {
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
          links.push({ parent: idOf(element), input: detached.input, child: plan(detached.block, pieces, most) });
        });
        delete element.detached;
      });
      for (var j = 0; j + 1 < elements.length; j++) elements[j].next = { block: elements[j + 1] };
      if (following) links.push({ parent: idOf(elements[elements.length - 1]), input: null, child: following });
      pieces.push({ state: elements[0], links: links, aside: true, count: size(elements[0]) });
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
    if (piece.aside) {
      piece.state.x = ASIDE;
      piece.state.y = ASIDE;
    }
    var block;
    building = true;
    try {
      block = Blockly.serialization.blocks.append(piece.state, workspace, { recordUndo: false });
    } finally {
      building = false;
    }
    block.kqAside = piece.aside;
    piece.links.forEach(function (entry) { link(workspace, entry); });
    Blockly.renderManagement.triggerQueuedRenders(workspace);
    if (piece.aside) StackCulling.hide(block);
    else StackCulling.fit(workspace, block);
    return block;
  }

  // A stack is not measured before it is drawn: this is a generous guess of where it may reach.
  var ROW = 40;
  var WIDTH = 800;

  function inView(stack, view) {
    var x = stack.state.x || 0;
    var y = stack.state.y || 0;
    return x < view.right && x + WIDTH > view.left && y < view.bottom && y + stack.count * ROW > view.top;
  }

  function distance(stack, view) {
    var x = stack.state.x || 0;
    var y = stack.state.y || 0;
    return Math.max(view.left - x, x - view.right, 0) + Math.max(view.top - y, y - view.bottom, 0);
  }

  // Blockly lists the top blocks in the order they were made, and saves them in that order: the
  // program's own come back to the order they were opened in, ahead of any the learner added.
  function keepOrder(workspace, ids) {
    var list = workspace.topBlocks;
    if (!Array.isArray(list)) return;
    var rank = Object.create(null);
    ids.forEach(function (id, index) { rank[id] = index; });
    function rankOf(block) { return block.id in rank ? rank[block.id] : ids.length; }
    list.sort(function (a, b) { return rankOf(a) - rankOf(b); });
  }

  // For the page's tests: once a program is shown, what is out of view waits until released.
  var held = false;
  var resume = null;
  function hold(on) {
    held = on;
    if (on || !resume) return;
    window.setTimeout(resume, 0);
    resume = null;
  }

  // Blocks built in the mirror in one go: a piece of it is never drawn, and costs a tenth as much.
  var MIRROR_PIECE = 2000;
  var FIRST_MIRROR_PIECE = 100;

  function pieceSize(built, most, first) {
    if (!built.blocks) return first;
    return Math.max(SMALLEST, Math.min(most, Math.floor(SLICE / 2 * built.blocks / Math.max(built.time, 1))));
  }

  // A large program's opening, and its stacks drawn while it is open. The stacks in view are drawn
  // first, a piece at a time, and `shown` settles. The others wait on the shelf as data and are
  // built in its mirror, and `whole` settles once every one is: the program's saving and its code
  // then take them all in. A stack on the shelf is drawn when the view comes near it, or at once
  // when something needs it drawn.
  function Opening(workspace, state, stacks, quietly, current) {
    var view = StackCulling.area(workspace, 0);
    var shelf = new BlockShelf(workspace, state);
    shelf.order = stacks.map(function (stack) { return stack.state.id; });
    var queue = [];
    stacks.forEach(function (stack) {
      stack.first = inView(stack, view);
      if (stack.first) queue.push(stack);
      else shelf.add(stack);
    });
    var unmirrored = shelf.stacks.slice();
    var beforeShown = queue.length;
    var pieces = [];
    var drawing = null;        // the stack whose pieces are being drawn
    var mirrorPieces = [];
    var mirroring = null;      // the stack being built in the mirror, and its blocks there so far
    var mirrorBuilt = [];
    var failure = null;
    var built = { blocks: 0, time: 0 };     // the blocks drawn so far and the milliseconds they took
    var mirrored = { blocks: 0, time: 0 };
    var mark = {};
    var resolveShown, rejectShown, resolveWhole, rejectWhole;
    var isShown = false;
    var isWhole = false;
    this.shelf = shelf;
    this.shown = new Promise(function (resolve, reject) { resolveShown = resolve; rejectShown = reject; });
    this.whole = new Promise(function (resolve, reject) { resolveWhole = resolve; rejectWhole = reject; });

    function done() { return !pieces.length && !queue.length; }
    function mirrorDone() { return !mirrorPieces.length && !unmirrored.length; }

    // A stack leaves the shelf when its drawing starts, not before: until then it is the shelf's
    // to save and to run.
    function take(stack) {
      if (stack === mirroring) {
        mirrorBuilt.forEach(function (block) { if (!block.isDeadOrDying()) block.dispose(false); });
        mirrorBuilt = [];
        mirrorPieces = [];
        mirroring = null;
      }
      return shelf.take(stack);
    }

    function nextPiece() {
      if (!pieces.length) {
        var stack = queue.shift();
        if (!stack.first && !take(stack)) return;
        if (stack.first) --beforeShown;
        drawing = stack;
        plan(stack.state, pieces, pieceSize(built, PIECE, FIRST_PIECE));
        pieces[pieces.length - 1].aside = false;
      }
      var piece = pieces.shift();
      var started = performance.now();
      var block = appendPiece(workspace, piece);
      built.blocks += piece.count;
      built.time += performance.now() - started;
      if (pieces.length) return;
      shelf.measured(block, drawing.count);
      drawing = null;
      keepOrder(workspace, shelf.order);
    }

    function mirrorPiece() {
      if (!mirrorPieces.length) {
        mirroring = unmirrored.shift();
        if (!shelf.has(mirroring.state.id)) {
          mirroring = null;
          return;
        }
        plan(mirroring.state, mirrorPieces, pieceSize(mirrored, MIRROR_PIECE, FIRST_MIRROR_PIECE));
      }
      var piece = mirrorPieces.shift();
      var started = performance.now();
      var block = Blockly.serialization.blocks.append(piece.state, shelf.mirror, { recordUndo: false });
      piece.links.forEach(function (entry) { link(shelf.mirror, entry); });
      mirrored.blocks += piece.count;
      mirrored.time += performance.now() - started;
      mirrorBuilt.push(block);
      if (mirrorPieces.length) return;
      mirroring.top = block;
      mirroring = null;
      mirrorBuilt = [];
    }

    function close() {
      if (workspace.kqOpening === mark) workspace.kqOpening = null;
      if (workspace.rendered) workspace.setResizesEnabled(true);
    }

    function fail(error) {
      failure = error;
      close();
      rejectShown(error);
      rejectWhole(error);
      throw error;
    }

    var resized = 0;

    // Draws pieces while `more` says so, and builds the mirror while `mirror` says so, with
    // Blockly's events off and its sizes of texts kept.
    function build(more, mirror) {
      if (failure) throw failure;
      quietly(function () {
        workspace.kqOpening = mark;
        Blockly.utils.dom.startTextWidthCache();
        workspace.setResizesEnabled(false);
        try {
          while (!done() && more()) nextPiece();
          while (mirror && !pieces.length && !mirrorDone() && mirror()) mirrorPiece();
        } catch (error) {
          fail(error);
        } finally {
          Blockly.utils.dom.stopTextWidthCache();
          if (!isShown || done() || performance.now() - resized >= RESIZE_EVERY) {
            workspace.setResizesEnabled(true);
            resized = performance.now();
          }
        }
      });
      if (done()) close();
      show();
      if (isShown && !isWhole && !pieces.length && mirrorDone()) {
        isWhole = true;
        resolveWhole();
      }
    }

    function show() {
      if (isShown || beforeShown > 0 || pieces.length) return;
      isShown = true;
      resolveShown();
      // The shelf's stacks count in the scrollbars, and those near the view are drawn.
      window.setTimeout(function () {
        if (!current() || failure) return;
        if (workspace.rendered) workspace.resizeContents();
        near(StackCulling.area(workspace, StackCulling.MARGIN));
      }, 0);
    }

    var stepping = false;
    function kick() {
      if (stepping || failure || !current()) return;
      stepping = true;
      window.setTimeout(step, 0);
    }

    function step() {
      stepping = false;
      if (!current() || failure) {
        close();
        return;
      }
      show();
      if (held && isShown) {
        stepping = true;
        resume = step;
        return;
      }
      var showing = !isShown;
      var deadline = performance.now() + SLICE;
      function more() { return performance.now() < deadline && (!showing || beforeShown > 0 || pieces.length > 0); }
      try {
        build(more, showing ? null : function () { return done() && performance.now() < deadline; });
      } catch (error) {
        return;
      }
      if (!done() || !mirrorDone()) kick();
    }

    // Draws the shelf's stacks that meet the area, nearest the view first.
    function near(area) {
      if (!current() || failure || !isShown) return;
      var view = StackCulling.area(workspace, 0);
      var wanted = shelf.within(area).filter(function (stack) { return queue.indexOf(stack) < 0; });
      if (!wanted.length) return;
      wanted.sort(function (a, b) { return distance(a, view) - distance(b, view); });
      queue = queue.concat(wanted);
      kick();
    }

    // Draws the stack now, and what is being drawn before it.
    function drawNow(stack) {
      if (!shelf.has(stack.state.id)) return;
      var at = queue.indexOf(stack);
      if (at >= 0) queue.splice(at, 1);
      queue.unshift(stack);
      build(function () { return pieces.length > 0 || queue[0] === stack; });
    }

    // The mirror is to take in every stack of the shelf before a change reaches into it.
    var owner = this;
    function follow(event) {
      if (!current()) return;
      var E = Blockly.Events;
      if (event.type === E.BLOCK_DELETE) {
        if (!event.oldJson || String(event.oldJson.type).indexOf('procedures_def') !== 0) return;
      } else if (event.type === E.BLOCK_CHANGE) {
        if (['mutation', 'field', 'disabled'].indexOf(event.element) < 0) return;
        var block = workspace.getBlockById(event.blockId);
        if (!block || block.type.indexOf('procedures_def') !== 0) return;
      } else if (event.type !== E.VAR_DELETE) {
        return;
      }
      try {
        owner.ready();
      } catch (error) {
        return;   // the opening failed and tells the page
      }
      if (event.type === E.BLOCK_DELETE) removeCalls(event);
      quietly(function () { shelf.follow(event); });
    }

    // A deleted function's calls on the shelf are drawn and deleted as Blockly deletes its drawn
    // ones, in the deletion's group: undoing it brings them back with the definition.
    function removeCalls(event) {
      var name = String(event.oldJson.fields && event.oldJson.fields.NAME);
      if (Blockly.Procedures.getDefinition(name, workspace)) return;
      Blockly.Procedures.getCallers(name, shelf.mirror).forEach(function (caller) { owner.drawHolding(caller.id); });
      var group = Blockly.Events.getGroup();
      Blockly.Events.setGroup(event.group);
      try {
        Blockly.Procedures.getCallers(name, workspace).forEach(function (caller) {
          if (!caller.isDeadOrDying()) caller.dispose(true);
        });
      } finally {
        Blockly.Events.setGroup(group);
      }
    }

    var own = Object.getPrototypeOf(workspace);
    workspace.getBlocksBoundingBox = function () {
      var drawn = own.getBlocksBoundingBox.call(workspace);
      if (!shelf.size()) return drawn;
      return shelf.bounds(workspace.getTopBlocks(false).length ? drawn : null);
    };
    workspace.kqNear = near;
    // The functions on the shelf are offered in the toolbox as the drawn ones are: Blockly lists
    // them by their definitions' type.
    workspace.getBlocksByType = function (type) {
      var drawn = own.getBlocksByType.apply(workspace, arguments);
      if (String(type).indexOf('procedures_def') !== 0 || !shelf.size()) return drawn;
      return drawn.concat(shelf.definitions(type));
    };
    // A variable's uses on the shelf are drawn before it is deleted: Blockly then counts them in
    // its question, refuses when a function's definition takes it, and deletes them undoably.
    workspace.deleteVariableById = function (id) {
      try {
        owner.ready();
        shelf.mirror.getVariableUsesById(id).map(function (use) { return use.id; }).forEach(function (use) { owner.drawHolding(use); });
      } catch (error) {
        // the opening failed and tells the page; the drawn blocks are deleted as they are
      }
      return own.deleteVariableById.apply(workspace, arguments);
    };
    // Centring on a block of the shelf draws its stack first.
    workspace.centerOnBlock = function (id) {
      if (id && !workspace.getBlockById(id)) owner.drawHolding(id);
      return own.centerOnBlock.apply(workspace, arguments);
    };
    function definitionOf(name) {
      var found = null;
      shelf.stacks.forEach(function (stack) {
        var fields = stack.state.fields;
        if (!found && stack.state.type.indexOf('procedures_def') === 0 && fields && Blockly.Names.equals(String(fields.NAME), name)) found = stack;
      });
      return found;
    }
    workspace.kqDefinition = function (name) {
      var found = definitionOf(name);
      if (!found) return null;
      drawNow(found);
      return workspace.getBlockById(found.state.id);
    };
    // A function named anew takes a name no other has, those on the shelf included: they are
    // drawn first, where Blockly looks for the names taken.
    workspace.kqClaim = function (name, block) {
      var candidate = String(name).trim();
      for (var tries = 0; tries < 1000; ++tries) {
        var shelved = definitionOf(candidate);
        if (shelved) drawNow(shelved);
        else if (!Blockly.Procedures.isNameUsed(candidate, workspace, block)) return;
        var number = /^(.*?)(\d+)$/.exec(candidate);
        candidate = number ? number[1] + (parseInt(number[2], 10) + 1) : candidate + '2';
      }
    };
    workspace.addChangeListener(follow);

    // The stack being drawn is finished (its pieces aside must not meet the learner's hand), and
    // the stacks in view, if they are not yet.
    this.settle = function () { build(function () { return pieces.length > 0 || beforeShown > 0; }); };
    // What saving and running need: the stacks in view drawn, each stack of the shelf in the mirror.
    this.ready = function () {
      build(function () { return pieces.length > 0 || beforeShown > 0; }, function () { return true; });
    };
    // Every stack drawn: for what works on the drawn blocks alone (tidying them up, the workspace's
    // menu).
    this.drawAll = function () {
      if (!shelf.size()) return;
      var view = StackCulling.area(workspace, 0);
      var rest = shelf.stacks.filter(function (stack) { return queue.indexOf(stack) < 0; });
      rest.sort(function (a, b) { return distance(a, view) - distance(b, view); });
      queue = queue.concat(rest);
      build(function () { return true; });
    };
    // The stack on the shelf that holds this block is drawn; false if none does.
    this.drawHolding = function (id) {
      this.ready();
      var stack = shelf.stackOf(id);
      if (!stack) return false;
      drawNow(stack);
      return true;
    };
    this.isWhole = function () { return isWhole; };
    // The workspace is left as it was before this opening.
    this.drop = function () {
      close();
      workspace.removeChangeListener(follow);
      if (workspace.kqNear === near) {
        delete workspace.kqNear;
        delete workspace.kqDefinition;
        delete workspace.kqClaim;
        delete workspace.centerOnBlock;
        delete workspace.deleteVariableById;
        delete workspace.getBlocksBoundingBox;
        delete workspace.getBlocksByType;
      }
      queue = [];
      pieces = [];
      unmirrored = [];
      mirrorPieces = [];
      shelf.drop();
    };
    window.setTimeout(step, 0);
    stepping = true;
  }

  // A call of a function finds its definition, drawn from the shelf if it is there; a function
  // named anew takes a name none on the shelf has. Blockly's blocks reach these two through its
  // shared namespace, where they are replaced.
  (function () {
    var space = Blockly.__namespace__;
    var find = 'getDefinition$$module$build$src$core$procedures';
    var legal = 'findLegalName$$module$build$src$core$procedures';
    if (!space || typeof space[find] !== 'function' || typeof space[legal] !== 'function') return;
    var definition = space[find];
    space[find] = function (name, workspace) {
      var found = definition.apply(this, arguments);
      if (found || !workspace || typeof workspace.kqDefinition !== 'function') return found;
      return workspace.kqDefinition(name);
    };
    var legalName = space[legal];
    space[legal] = function (name, block) {
      var workspace = block && block.workspace;
      if (workspace && typeof workspace.kqClaim === 'function' && !block.isInFlyout) workspace.kqClaim(name, block);
      return legalName.apply(this, arguments);
    };
  })();

  // Loads the state into the empty workspace; `quietly` runs a change with the page's change
  // listener and Blockly's events off. Returns null when done at once, otherwise the Opening;
  // `current` tells whether the load is still wanted.
  function load(state, workspace, quietly, current) {
    var tops = state.blocks && Array.isArray(state.blocks.blocks) ? state.blocks.blocks : [];
    var stacks = tops.map(function (top, index) { return { state: top, count: size(top), index: index }; });
    var total = stacks.reduce(function (sum, stack) { return sum + stack.count; }, 0);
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
    tops.forEach(idOf);
    var rest = Object.assign({}, state, { blocks: Object.assign({}, state.blocks, { blocks: [] }) });
    quietly(function () { Blockly.serialization.workspaces.load(rest, workspace); });
    return new Opening(workspace, state, stacks, quietly, current);
  }

  window.BlockLoader = { load: load, size: size, hold: hold, PIECE: PIECE };
})();
