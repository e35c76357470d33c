#pragma once

class QWidget;

namespace kuldar {

class ViewController;

// A controller that a grid cell hosts only while the cell is on screen: it becomes a child of
// the page and fills the cell's content view, then leaves again.
class CellHostedController {
public:
    static void add(ViewController* hosted, ViewController* parent, QWidget* contentView);
    static void remove(ViewController* hosted);
    // Takes the controller out and deletes it: its cell hosts another from now on.
    static void discard(ViewController* hosted);
};

}  // namespace kuldar
