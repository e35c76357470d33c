#pragma once

namespace kuldar {

class CollectionViewCell;
class ViewController;

// A cell that shows a child screen of the page it belongs to (the category and curriculum pages'
// rows): the child joins the page's child screens and fills the cell's content view, and leaves
// both again. Without a child nothing happens.
class CollectionViewCellHosting {
public:
    // The child's view into the cell's content view.
    static void addSubviewFrom(CollectionViewCell& cell, ViewController* child);
    static void hostViewController(CollectionViewCell& cell, ViewController* child, ViewController& parent);
    // The child leaves the cell and its parent; it then belongs to the caller.
    static void removeHostedViewController(ViewController* child);
};

}  // namespace kuldar
