#pragma once

#include "app/ui/kit/inputs/GrowingTextViewDelegate.h"
#include "app/ui/kit/inputs/SizeConstraint.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/kit/views/EdgeInsets.h"

#include <QPointer>
#include <QSizeF>
#include <QTextEdit>

namespace kuldar {

// A text view that grows and shrinks with its text between a minimum and a maximum height: its
// layout sets its equal-height constraint to the text's fitting height, clamped by the "at most"
// constraint and then by the "at least" one (the minimum wins when they cross). When the height
// changes it scrolls back to the top and tells its delegate. Layouts add the three height
// constraints to the view (SizeConstraint::add) and then call associateConstraints(); without
// an equal-height constraint the view keeps its size.
class GrowingTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit GrowingTextView(QWidget* parent = nullptr);

    // Takes the view's own height constraints, in order: equal, at most, at least (a later one of
    // a kind replaces an earlier one).
    void associateConstraints();

    GrowingTextViewDelegate* growingDelegate() const { return growingDelegate_.get(); }
    void setGrowingDelegate(GrowingTextViewDelegate* delegate) { growingDelegate_.set(delegate); }
    SizeConstraint* heightConstraint() const { return heightConstraint_; }
    void setHeightConstraint(SizeConstraint* constraint) { heightConstraint_ = constraint; }
    SizeConstraint* minHeightConstraint() const { return minHeightConstraint_; }
    void setMinHeightConstraint(SizeConstraint* constraint) { minHeightConstraint_ = constraint; }
    SizeConstraint* maxHeightConstraint() const { return maxHeightConstraint_; }
    void setMaxHeightConstraint(SizeConstraint* constraint) { maxHeightConstraint_ = constraint; }

    // Room between the frame and the text's lines (top and bottom), and on each side of a line.
    EdgeInsets textContainerInset() const { return textContainerInset_; }
    void setTextContainerInset(const EdgeInsets& inset);
    double lineFragmentPadding() const { return lineFragmentPadding_; }
    void setLineFragmentPadding(double padding);

    // The size the text needs at the proposed width: its lines' height with the padding above and
    // below and the bottom inset, rounded up to whole points.
    virtual QSizeF sizeThatFits(const QSizeF& size) const;

    // Runs a layout pass now (it also runs on every resize and change of the text).
    void layoutIfNeeded() { layoutSubviews(); }

protected:
    virtual void layoutSubviews();
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyInsets();

    WeakDelegate<GrowingTextViewDelegate> growingDelegate_;
    QPointer<SizeConstraint> heightConstraint_;
    QPointer<SizeConstraint> minHeightConstraint_;
    QPointer<SizeConstraint> maxHeightConstraint_;
    EdgeInsets textContainerInset_{8, 0, 8, 0};
    double lineFragmentPadding_ = 5;
    bool inLayout_ = false;
};

}  // namespace kuldar
