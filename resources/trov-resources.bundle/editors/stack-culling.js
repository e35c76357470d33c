// Keeps only the stacks of blocks near the view in the page's document. The engine styles, lays
// out and prepares to paint Blockly's drawing as one, hidden parts (display: none) included: with
// thousands of blocks every frame that changed anything took a hundred milliseconds and more,
// however far from view the blocks were. A stack away from the view and a margin around it is
// taken out of the document, whole, and put back when the view comes near it. Blockly keeps the
// stack as it was: its blocks, their places and what is saved do not change.
(function () {
  'use strict';

  // The margin around the view, as a share of its size on each side.
  var MARGIN = 0.5;

  // The view and `margin` times its size on each side, in workspace units.
  function area(workspace, margin) {
    var view = workspace.getMetricsManager().getViewMetrics(true);
    var x = view.width * margin;
    var y = view.height * margin;
    return { left: view.left - x, top: view.top - y, right: view.left + view.width + x, bottom: view.top + view.height + y };
  }

  function near(block, around) {
    var rect = block.getBoundingRectangle();
    return rect.left < around.right && rect.right > around.left && rect.top < around.bottom && rect.bottom > around.top;
  }

  function show(block, shown) {
    var root = block.getSvgRoot();
    if (!root) return;
    if (!shown && root.parentNode) {
      block.kqLayer = root.parentNode;
      root.parentNode.removeChild(root);
    } else if (shown && !root.parentNode && block.kqLayer) {
      block.kqLayer.appendChild(root);
    }
  }

  // Blockly brings a stack to the front by moving its drawing within the document: one taken out
  // comes back first.
  var front = Blockly.BlockSvg.prototype.bringToFront;
  Blockly.BlockSvg.prototype.bringToFront = function () {
    show(this.getRootBlock(), true);
    return front.apply(this, arguments);
  };

  // Puts each stack in or out of the document by where it is now.
  function update(workspace) {
    var around = area(workspace, MARGIN);
    workspace.getTopBlocks(false).forEach(function (block) {
      if (!block.kqAside) show(block, near(block, around));
    });
    // Stacks not drawn yet are drawn as the view comes near them.
    if (typeof workspace.kqNear === 'function') workspace.kqNear(around);
  }

  // Looks again before the next frame whenever the view moves or the blocks change.
  function attach(workspace) {
    var pending = false;
    function later() {
      if (pending) return;
      pending = true;
      window.requestAnimationFrame(function () {
        pending = false;
        if (workspace.rendered) update(workspace);
      });
    }
    var translate = workspace.translate;
    workspace.translate = function () {
      translate.apply(this, arguments);
      later();
    };
    workspace.addChangeListener(function (event) {
      if (!event.isUiEvent || event.type === Blockly.Events.VIEWPORT_CHANGE) later();
    });
  }

  window.StackCulling = {
    attach: attach,
    area: area,
    MARGIN: MARGIN,
    // A stack just built: kept if it is near the view.
    fit: function (workspace, block) { show(block, near(block, area(workspace, MARGIN))); },
    hide: function (block) { show(block, false); },
    // The stack of this block, in the document whether near the view or not.
    reveal: function (block) { show(block.getRootBlock(), true); }
  };
})();
