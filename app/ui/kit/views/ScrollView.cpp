#include "app/ui/kit/views/ScrollView.h"

#include "app/platform/Animator.h"

#include <QScrollBar>

#include <cmath>

namespace kuldar {

ScrollView::ScrollView(QWidget* parent) : QScrollArea(parent) { setFrameShape(QFrame::NoFrame); }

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
