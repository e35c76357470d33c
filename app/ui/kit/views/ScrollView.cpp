#include "app/ui/kit/views/ScrollView.h"

#include "app/platform/Animator.h"

#include <QScrollBar>

#include <cmath>

namespace kuldar {

namespace {

// A thin rounded thumb over a clear track, without arrows. The desktop style draws its thumb
// lighter than the groove, so on the kit's light backgrounds the groove was read as the thumb
// (at the bottom while the content was at the top). The grey reads on light and dark styles.
const QString scrollBarLook = QStringLiteral(
    "QScrollBar { background: transparent; border: none; }"
    "QScrollBar:vertical { width: 10px; margin: 2px; }"
    "QScrollBar:horizontal { height: 10px; margin: 2px; }"
    "QScrollBar::handle { background: rgba(128, 128, 128, 170); border-radius: 3px; }"
    "QScrollBar::handle:pressed { background: rgba(96, 96, 96, 210); }"
    "QScrollBar::handle:vertical { min-height: 24px; }"
    "QScrollBar::handle:horizontal { min-width: 24px; }"
    "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
    "QScrollBar::add-page, QScrollBar::sub-page { background: none; }");

}  // namespace

ScrollView::ScrollView(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    useKitScrollBars(*this);
}

void ScrollView::useKitScrollBars(QAbstractScrollArea& area) {
    area.verticalScrollBar()->setStyleSheet(scrollBarLook);
    area.horizontalScrollBar()->setStyleSheet(scrollBarLook);
}

ScrollView::~ScrollView() {
    if (scrolling_) scrolling_->finish();
}

// The room under an inset is taken from the viewport, which lengthens the scrollable range by
// as much as the inset would.
void ScrollView::setContentInset(const EdgeInsets& inset) {
    contentInset_ = inset;
    setViewportMargins(int(std::lround(inset.left)), int(std::lround(inset.top)), int(std::lround(inset.right)),
                       int(std::lround(inset.bottom)));
}

QPointF ScrollView::contentOffset() const { return {double(horizontalScrollBar()->value()), double(verticalScrollBar()->value())}; }

void ScrollView::setContentOffset(const QPointF& offset, bool animated) {
    if (scrolling_) scrolling_->finish();
    scrolling_.reset();
    auto scrollTo = [this](QPointF to) {
        horizontalScrollBar()->setValue(int(std::lround(to.x())));
        verticalScrollBar()->setValue(int(std::lround(to.y())));
    };
    if (!animated) return scrollTo(offset);
    const QPointF from = contentOffset();
    AnimationOptions options;
    options.duration = 0.3;
    scrolling_ = Animator::animate(options, [scrollTo, from, offset](double progress) { scrollTo(from + (offset - from) * progress); });
}

}  // namespace kuldar
