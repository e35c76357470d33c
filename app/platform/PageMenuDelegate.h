#pragma once

namespace kuldar {

class ViewController;

// Told around every change of a PageMenu's current page, with the page and its index.
class PageMenuDelegate {
public:
    virtual ~PageMenuDelegate() = default;
    virtual void willMoveToPage(ViewController* page, int index) = 0;
    virtual void didMoveToPage(ViewController* page, int index) = 0;
};

}  // namespace kuldar
