#pragma once

class QAbstractScrollArea;

namespace kuldar {

// The nested scrolling of a page whose last row is a list of its own: the page scrolls until its
// headers and the row above the list have gone by, then the list scrolls; the list back at its
// top hands scrolling back to the page.
class NestedScrolling {
public:
    // Whether the list takes over at the page's vertical offset: the page has scrolled past every
    // header and, with two rows, past the row above the list.
    static bool listTakesOver(double pageOffset, int sections, double headerHeight, double firstRowHeight);
    // Whether the list hands scrolling back at its own vertical offset.
    static bool pageTakesBack(double listOffset) { return listOffset <= 0; }

    // A scroll area whose scrolling is off passes the wheel on to the scroll area around it.
    static void setScrollEnabled(QAbstractScrollArea& area, bool enabled);
    static bool isScrollEnabled(const QAbstractScrollArea& area);
};

}  // namespace kuldar
