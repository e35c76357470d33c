/*
 * Shows a row of pages one at a time under a menu of tabs. The pages lie side by side in one wide
 * widget that is shifted beneath a clip, and the tab bar is shifted beneath a clip of its own. Tab
 * presses and sideways wheel movement both end in moveToPage(), which hands the appearance over
 * from the old page to the new one and lays everything out around the current index.
 */
#include "app/platform/PageMenu.h"

#include "app/platform/PageMenuBar.h"
#include "app/platform/PageMenuDelegate.h"

#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

// One notch of a mouse wheel; a sideways swipe of that much turns one page.
constexpr int wheelStep = 120;

}  // namespace

PageMenu::PageMenu(const QList<ViewController*>& pages, const QRect& frame, const PageMenuOptions& options, QWidget* parent)
    : ViewController(parent), pages_(pages), options_(options) {
    setGeometry(frame);
    pagesClip_ = new QWidget(this);
    pagesContent_ = new QWidget(pagesClip_);
    pagesClip_->installEventFilter(this);
    for (ViewController* page : pages_) {
        page->setParent(pagesContent_);
        // An explicit hide keeps the page from being shown along with its parent; bringForward()
        // shows it when its turn comes.
        page->hide();
    }
    menuClip_ = new QWidget(this);
    bar_ = new PageMenuBar(menuClip_);
    menuClip_->installEventFilter(this);
    QStringList titles;
    for (ViewController* page : pages_) titles << page->title();
    bar_->setTitles(titles);
    bar_->setTabPressed([this](int index) { moveToPage(index); });
    layoutMenu();
    layoutPages();
    if (!pages_.isEmpty()) bringForward(pages_.first());
}

void PageMenu::setOptions(const PageMenuOptions& options) {
    options_ = options;
    layoutMenu();
    layoutPages();
}

double PageMenu::menuWidth() const { return options_.menuWidth > 0 ? options_.menuWidth : width(); }

void PageMenu::moveToPage(int index) {
    // Wheel steps arrive here unchecked: a step back from page 0 asks for -1 and is dropped.
    if (index < 0 || index >= pages_.size() || index == current_) return;
    ViewController* page = pages_[index];
    if (delegate_) delegate_->willMoveToPage(page, index);
    const bool onScreen = appearance() == Appearance::Appearing || appearance() == Appearance::Appeared;
    ViewController* old = pages_[current_];
    // The old page is told that it disappears but is not hidden; layoutPages() moves it out of the
    // clip.
    if (onScreen && childViewControllers().contains(old)) {
        old->beginAppearanceTransition(false, false);
        old->endAppearanceTransition();
    }
    current_ = index;
    bringForward(page);
    if (onScreen) {
        page->beginAppearanceTransition(true, false);
        // While the menu itself is still appearing, the page's transition is left open here, and
        // childrenFollowingAppearance() names that page.
        if (appearance() == Appearance::Appeared) page->endAppearanceTransition();
    }
    bar_->setSelectedIndex(index);
    layoutMenu();
    layoutPages();
    if (delegate_) delegate_->didMoveToPage(page, index);
}

QList<ViewController*> PageMenu::childrenFollowingAppearance() const {
    if (pages_.isEmpty() || !childViewControllers().contains(pages_[current_])) return {};
    return {pages_[current_]};
}

void PageMenu::bringForward(ViewController* page) {
    // A page loads (and starts its own loading) only once the user turns to it.
    if (!childViewControllers().contains(page)) adoptChild(page);
    page->show();
}

void PageMenu::resizeEvent(QResizeEvent* event) {
    ViewController::resizeEvent(event);
    layoutMenu();
    layoutPages();
}

bool PageMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || (watched != pagesClip_ && watched != menuClip_))
        return ViewController::eventFilter(watched, event);
    const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
    const int sideways = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : 0;
    if (watched == menuClip_) {
        scrollMenuBy(sideways ? -sideways : -delta.y());
        return true;
    }
    // A mainly vertical movement is left to normal handling; over the menu, by contrast, it
    // scrolls the tabs.
    if (!sideways) return false;
    wheelDelta_ += sideways;
    // Small movements add up: three of -50 reach -150 and turn one page forward. The sum then
    // restarts at 0, so the extra 30 is dropped and one event turns at most one page.
    if (std::abs(wheelDelta_) >= wheelStep) {
        const int step = wheelDelta_ < 0 ? 1 : -1;
        wheelDelta_ = 0;
        moveToPage(current_ + step);
    }
    return true;
}

void PageMenu::scrollMenuBy(int delta) {
    // The furthest offset puts the bar's end at the clip's edge: a bar of 500 in a menu of 320
    // stops at 180. A bar that fits stays at 0.
    const int most = std::max(0, bar_->width() - menuClip_->width());
    menuOffset_ = std::clamp(menuOffset_ + delta, 0, most);
    bar_->move(-menuOffset_, 0);
}

void PageMenu::layoutMenu() {
    const double width = menuWidth();
    const int height = int(options_.menuHeight);
    bar_->setOptions(options_, width);
    menuClip_->setGeometry(0, 0, int(width), height);
    bar_->resize(int(std::ceil(bar_->contentWidth())), height);
    // The selected tab stays in sight when the tabs are wider than the menu.
    if (!pages_.isEmpty()) {
        // With a width of 320 and an offset of 0, a tab from 300 to 380 moves the offset to 60,
        // just enough to show its end.
        const QRectF tab = bar_->tabRect(current_);
        if (tab.left() < menuOffset_) menuOffset_ = int(tab.left());
        else if (tab.right() > menuOffset_ + width) menuOffset_ = int(std::ceil(tab.right() - width));
    }
    // A delta of 0 clamps the offset to the new sizes and moves the bar there.
    scrollMenuBy(0);
}

void PageMenu::layoutPages() {
    const int top = int(options_.menuHeight);
    const int pageWidth = width();
    const int pageHeight = std::max(0, height() - top);
    pagesClip_->setGeometry(0, top, pageWidth, pageHeight);
    // At a width of 320, page 2 sits at 640 in the content, which is shifted to -640, so the page
    // fills the clip.
    pagesContent_->setGeometry(-current_ * pageWidth, 0, pageWidth * int(pages_.size()), pageHeight);
    for (int index = 0; index < pages_.size(); ++index) pages_[index]->setGeometry(index * pageWidth, 0, pageWidth, pageHeight);
}

}  // namespace kuldar
