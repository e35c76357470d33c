/*
 * Keeps a text editor as tall as its text by rewriting its height constraint. Text changes and
 * resizes both lead to layoutSubviews(), which measures with sizeThatFits(), applies the bounds
 * and tells the delegate once the height has changed. associateConstraints() picks up the
 * constraints this relies on.
 */
#include "app/ui/kit/inputs/GrowingTextView.h"

#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kuldar {

GrowingTextView::GrowingTextView(QWidget* parent) : QTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    // The viewport margins do the spacing; sizeThatFits() zeroes the margin on its copy too, so
    // both wrap alike.
    document()->setDocumentMargin(0);
    applyInsets();
    connect(document(), &QTextDocument::contentsChanged, this, [this] { layoutSubviews(); });
}

void GrowingTextView::associateConstraints() {
    for (SizeConstraint* constraint : SizeConstraint::constraintsOf(this)) {
        if (constraint->firstAttribute() != SizeConstraint::Attribute::Height) continue;
        // The Equal constraint is the one that gets rewritten, the other two are optional bounds.
        // If several share a relation, the last one wins.
        switch (constraint->relation()) {
        case SizeConstraint::Relation::Equal: heightConstraint_ = constraint; break;
        case SizeConstraint::Relation::LessThanOrEqual: maxHeightConstraint_ = constraint; break;
        case SizeConstraint::Relation::GreaterThanOrEqual: minHeightConstraint_ = constraint; break;
        }
    }
}

void GrowingTextView::setTextContainerInset(const EdgeInsets& inset) {
    textContainerInset_ = inset;
    applyInsets();
}

void GrowingTextView::setLineFragmentPadding(double padding) {
    lineFragmentPadding_ = padding;
    applyInsets();
}

// The text sits inside the insets, each line the padding away from the sides.
void GrowingTextView::applyInsets() {
    const auto round = [](double value) { return int(std::lround(value)); };
    setViewportMargins(round(textContainerInset_.left + lineFragmentPadding_), round(textContainerInset_.top),
                       round(textContainerInset_.right + lineFragmentPadding_), round(textContainerInset_.bottom));
}

QSizeF GrowingTextView::sizeThatFits(const QSizeF& size) const {
    // A width of 200 with side insets of 8 and a padding of 5 leaves 174 for the text.
    const double textWidth = size.width() - textContainerInset_.left - textContainerInset_.right - 2 * lineFragmentPadding_;
    // Measures a copy, so the shown document keeps its own text width.
    std::unique_ptr<QTextDocument> measured(document()->clone());
    measured->setDocumentMargin(0);
    // A negative width would mean no wrapping to Qt, hence the floor of 0.
    measured->setTextWidth(std::max(0.0, textWidth));
    const QSizeF lines = measured->size();
    const double height = lines.height() + 2 * lineFragmentPadding_ + textContainerInset_.bottom;
    return {std::ceil(lines.width()), std::ceil(height)};
}

void GrowingTextView::layoutSubviews() {
    // Taking the new height resizes the view, which comes back here with nothing left to do.
    if (inLayout_) return;
    double height = sizeThatFits(QSizeF(size())).height();
    if (maxHeightConstraint_) height = std::min(height, maxHeightConstraint_->constant());
    // Applied after the maximum, so the minimum wins if the two conflict.
    if (minHeightConstraint_) height = std::max(height, minHeightConstraint_->constant());
    if (!heightConstraint_ || height == heightConstraint_->constant()) return;
    inLayout_ = true;
    heightConstraint_->setConstant(height);
    inLayout_ = false;
    verticalScrollBar()->setValue(0);
    if (GrowingTextViewDelegate* delegate = growingDelegate_.get()) delegate->textViewDidGrow();
}

void GrowingTextView::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    layoutSubviews();
}

}  // namespace kuldar
