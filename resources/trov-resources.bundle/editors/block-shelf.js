// The stacks of a large program that are not drawn yet, kept as their saved data: drawing a block
// costs the page a millisecond and more, and a program of thousands is mostly out of view. Each
// is also built in a workspace that is never drawn (the mirror), which costs a fraction of that:
// the program's code, its functions and the blocks a change of a function or a variable reaches
// are read there. What is saved of a stack nothing changed is the data it was opened with.
(function () {
  'use strict';

  // Until a stack of the program was drawn and measured: the height of a block, the width of a
  // stack (workspace units), for the room kept for the stacks not drawn.
  var ROW = 40;
  var WIDTH = 800;

  function BlockShelf(workspace, state) {
    this.workspace = workspace;
    this.mirror = new Blockly.Workspace();
    if (Array.isArray(state.variables)) {
      var mirror = this.mirror;
      state.variables.forEach(function (variable) {
        if (variable && variable.name && !mirror.getVariableById(variable.id)) mirror.createVariable(variable.name, variable.type || '', variable.id);
      });
    }
    this.stacks = [];                    // in the order the program lists them
    this.byId = Object.create(null);
    this.order = [];                     // the ids of every top block the program was opened with
    this.row = ROW;
    this.width = WIDTH;
  }

  // `stack`: { state, count, index }; its head's id is known.
  BlockShelf.prototype.add = function (stack) {
    stack.top = null;        // its blocks in the mirror, once built there
    stack.changed = false;   // changed in the mirror since it was opened
    this.stacks.push(stack);
    this.byId[stack.state.id] = stack;
  };

  BlockShelf.prototype.size = function () { return this.stacks.length; };
  BlockShelf.prototype.has = function (id) { return Object.prototype.hasOwnProperty.call(this.byId, id); };

  // Takes the stack off the shelf, to be drawn; its blocks leave the mirror.
  BlockShelf.prototype.take = function (stack) {
    if (!this.has(stack.state.id)) return false;
    delete this.byId[stack.state.id];
    this.stacks.splice(this.stacks.indexOf(stack), 1);
    if (stack.changed) stack.state = this.dataOf(stack);
    if (stack.top && !stack.top.isDeadOrDying()) stack.top.dispose(false);
    stack.top = null;
    return true;
  };

  // The stack that holds the block with this id, if it is on the shelf and in the mirror.
  BlockShelf.prototype.stackOf = function (id) {
    var block = this.mirror.getBlockById(id);
    if (!block) return null;
    var root = block.getRootBlock();
    var found = null;
    this.stacks.forEach(function (stack) { if (stack.top === root) found = stack; });
    return found;
  };

  // What is saved of a stack on the shelf.
  BlockShelf.prototype.dataOf = function (stack) {
    if (!stack.changed || !stack.top) return stack.state;
    return Blockly.serialization.blocks.save(stack.top, { addCoordinates: true });
  };

  // Drawn stacks tell how much room the others take: blocks of the same program look alike.
  BlockShelf.prototype.measured = function (block, count) {
    if (!count) return;
    var rect = block.getBoundingRectangle();
    this.row = Math.max(10, (rect.bottom - rect.top) / count);
    this.width = Math.max(this.width, rect.right - rect.left);
  };

  BlockShelf.prototype.areaOf = function (stack) {
    var x = stack.state.x || 0;
    var y = stack.state.y || 0;
    return { left: x, top: y, right: x + this.width, bottom: y + stack.count * this.row };
  };

  // The stacks on the shelf whose room meets the area.
  BlockShelf.prototype.within = function (area) {
    var shelf = this;
    return this.stacks.filter(function (stack) {
      var room = shelf.areaOf(stack);
      return room.left < area.right && room.right > area.left && room.top < area.bottom && room.bottom > area.top;
    });
  };

  // The drawn blocks' bounds and the room of the stacks on the shelf, so that the scrollbars reach
  // every stack.
  BlockShelf.prototype.bounds = function (drawn) {
    var shelf = this;
    var box = drawn;
    this.stacks.forEach(function (stack) {
      var room = shelf.areaOf(stack);
      if (!box) box = new Blockly.utils.Rect(room.top, room.bottom, room.left, room.right);
      else {
        box = new Blockly.utils.Rect(Math.min(box.top, room.top), Math.max(box.bottom, room.bottom),
                                     Math.min(box.left, room.left), Math.max(box.right, room.right));
      }
    });
    return box;
  };

  // The whole program's saved form: Blockly's of what is drawn, each stack on the shelf as its
  // data, in the order the program listed them, the learner's new stacks after them.
  BlockShelf.prototype.save = function (state) {
    var shelf = this;
    var drawn = state.blocks && Array.isArray(state.blocks.blocks) ? state.blocks.blocks : [];
    var byId = Object.create(null);
    drawn.forEach(function (block) { byId[block.id] = block; });
    var blocks = [];
    this.order.forEach(function (id) {
      if (shelf.has(id)) blocks.push(shelf.dataOf(shelf.byId[id]));
      else if (byId[id]) {
        blocks.push(byId[id]);
        delete byId[id];
      }
    });
    drawn.forEach(function (block) { if (byId[block.id]) blocks.push(block); });
    if (!blocks.length) return state;
    state.blocks = Object.assign({ languageVersion: 0 }, state.blocks, { blocks: blocks });
    return state;
  };

  // Runs `read` with the workspace's lists of blocks taking in the mirror's: what makes the code
  // reads them.
  BlockShelf.prototype.whole = function (read) {
    var workspace = this.workspace;
    var mirror = this.mirror;
    if (!this.stacks.length) return read();
    var own = Object.getPrototypeOf(workspace);
    var kept = {};
    ['getTopBlocks', 'getAllBlocks', 'getBlocksByType'].forEach(function (name) {
      if (Object.prototype.hasOwnProperty.call(workspace, name)) kept[name] = workspace[name];
    });
    var offset = Math.sin(Blockly.utils.math.toRadians(Blockly.Workspace.SCAN_ANGLE)) * (workspace.RTL ? -1 : 1);
    workspace.getTopBlocks = function (ordered) {
      var blocks = own.getTopBlocks.call(workspace, false).concat(mirror.getTopBlocks(false));
      if (ordered) {
        blocks.sort(function (a, b) {
          var ab = a.getRelativeToSurfaceXY();
          var bb = b.getRelativeToSurfaceXY();
          return ab.y + offset * ab.x - (bb.y + offset * bb.x);
        });
      }
      return blocks;
    };
    workspace.getAllBlocks = function (ordered) { return own.getAllBlocks.call(workspace, ordered).concat(mirror.getAllBlocks(ordered)); };
    workspace.getBlocksByType = function (type, ordered) {
      return own.getBlocksByType.call(workspace, type, ordered).concat(mirror.getBlocksByType(type, ordered));
    };
    try {
      return read();
    } finally {
      ['getTopBlocks', 'getAllBlocks', 'getBlocksByType'].forEach(function (name) {
        if (kept[name]) workspace[name] = kept[name];
        else delete workspace[name];
      });
    }
  };

  // The definitions of this type on the shelf, as built in the mirror.
  BlockShelf.prototype.definitions = function (type) {
    return this.stacks.filter(function (stack) { return stack.top && stack.top.type === type; })
                      .map(function (stack) { return stack.top; });
  };

  // A change to a function's definition or to a variable reaches the blocks on the shelf as it
  // reached the drawn ones. Each stack it changed is saved from the mirror from then on.
  BlockShelf.prototype.follow = function (event) {
    var shelf = this;
    var E = Blockly.Events;
    function changedIn(block) {
      var root = block.getRootBlock();
      shelf.stacks.forEach(function (stack) { if (stack.top === root) stack.changed = true; });
    }
    if (event.type === E.BLOCK_DELETE) {
      // The calls of a function whose definition went go with it, unless another defines it.
      var gone = event.oldJson;
      if (!gone || String(gone.type).indexOf('procedures_def') !== 0 || !gone.fields) return;
      var removed = String(gone.fields.NAME);
      if (Blockly.Procedures.getDefinition(removed, this.workspace)) return;
      Blockly.Procedures.getCallers(removed, this.mirror).forEach(function (caller) {
        changedIn(caller);
        if (caller.getRootBlock() === caller) shelf.stacks.slice().forEach(function (stack) { if (stack.top === caller) shelf.take(stack); });
        else caller.dispose(true);
      });
    } else if (event.type === E.BLOCK_CHANGE) {
      var block = this.workspace.getBlockById(event.blockId);
      if (!block || block.type.indexOf('procedures_def') !== 0) return;
      if (event.element === 'disabled') {
        // As a drawn call does when its definition is turned off or on.
        var on = block.isEnabled();
        var called = block.getProcedureDef()[0];
        Blockly.Procedures.getCallers(called, this.mirror).forEach(function (caller) {
          caller.setDisabledReason(!on, 'DISABLED_PROCEDURE_DEFINITION');
          changedIn(caller);
        });
      } else if (event.element === 'field' && event.name === 'NAME') {
        this.mirror.getAllBlocks(false).forEach(function (other) {
          if (typeof other.renameProcedure !== 'function' || !other.getProcedureCall) return;
          if (!Blockly.Names.equals(other.getProcedureCall(), event.oldValue)) return;
          other.renameProcedure(event.oldValue, event.newValue);
          changedIn(other);
        });
      } else if (event.element === 'mutation') {
        var name = block.getProcedureDef()[0];
        var mutation = block.mutationToDom(true);
        Blockly.Procedures.getCallers(name, this.mirror).forEach(function (caller) {
          caller.domToMutation(mutation);
          changedIn(caller);
        });
      }
    } else if (event.type === E.VAR_DELETE) {
      this.mirror.getVariableUsesById(event.varId).forEach(function (use) {
        changedIn(use);
        var root = use.getRootBlock();
        if (root === use) {
          // A whole stack of the shelf went: it is no longer saved.
          shelf.stacks.forEach(function (stack) { if (stack.top === root) shelf.take(stack); });
        } else {
          use.dispose(true);
        }
      });
      var variable = this.mirror.getVariableById(event.varId);
      if (variable) this.mirror.getVariableMap().deleteVariable(variable);
    }
  };

  // Lets go of the mirror, a part at a time: its blocks are many.
  BlockShelf.prototype.drop = function () {
    var mirror = this.mirror;
    this.stacks = [];
    this.byId = Object.create(null);
    function some() {
      var deadline = performance.now() + 20;
      var tops = mirror.getTopBlocks(false);
      Blockly.Events.disable();
      try {
        while (tops.length && performance.now() < deadline) tops.pop().dispose(false);
      } finally {
        Blockly.Events.enable();
      }
      if (tops.length) window.setTimeout(some, 0);
      else mirror.dispose();
    }
    window.setTimeout(some, 0);
  };

  window.BlockShelf = BlockShelf;
})();
