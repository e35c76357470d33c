#pragma once

#include "app/platform/PageMenuOptions.h"
#include "app/platform/ViewController.h"

#include <QList>
#include <QPointer>

namespace kuldar {

class PageMenuBar;
class PageMenuDelegate;

// A paged tab menu: a row of tabs (one per page, titled with the page's title) over a
// horizontally paging view of the pages. The row is pinned to the leading edge and is the options'
// menu width wide; what the view has beyond it is left free for its owner's buttons. A page is
// made a child screen the first time it comes to the front, and only the page in front follows
// this screen's appearance. A tab press, a sideways wheel or moveToPage changes the page.
class PageMenu : public ViewController {
    Q_OBJECT
public:
    // Takes the pages; each belongs to this menu from now on.
    PageMenu(const QList<ViewController*>& pages, const QRect& frame, const PageMenuOptions& options, QWidget* parent = nullptr);

    const QList<ViewController*>& controllerArray() const { return pages_; }
    int currentPageIndex() const { return current_; }
    // The view the pages slide in, side by side, and the one that clips the row of tabs.
    QWidget* controllerScrollView() const { return pagesClip_; }
    QWidget* menuScrollView() const { return menuClip_; }
    // How far the pages and the tabs are scrolled.
    int pagesOffset() const { return -pagesContent_->x(); }
    int menuOffset() const { return menuOffset_; }
    PageMenuBar* menuBar() const { return bar_; }
    PageMenuDelegate* delegate() const { return delegate_; }
    void setDelegate(PageMenuDelegate* delegate) { delegate_ = delegate; }

    const PageMenuOptions& options() const { return options_; }
    void setOptions(const PageMenuOptions& options);
    // The options' menu width, or the view's width when they give none.
    double menuWidth() const;

    // Brings the page at `index` to the front; an index outside the pages does nothing.
    void moveToPage(int index);

protected:
    QList<ViewController*> childrenFollowingAppearance() const override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bringForward(ViewController* page);
    void layoutMenu();
    void layoutPages();
    void scrollMenuBy(int delta);

    QList<ViewController*> pages_;
    PageMenuOptions options_;
    int current_ = 0;
    int wheelDelta_ = 0;
    int menuOffset_ = 0;
    PageMenuDelegate* delegate_ = nullptr;
    QWidget* menuClip_ = nullptr;
    PageMenuBar* bar_ = nullptr;
    QWidget* pagesClip_ = nullptr;
    QWidget* pagesContent_ = nullptr;
};

}  // namespace kuldar
