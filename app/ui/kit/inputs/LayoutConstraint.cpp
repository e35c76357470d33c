/*
 * Turns the constraints attached to a widget into its minimum and maximum width or height. A
 * constraint is a QObject child of its view, so the view deletes it and constraintsOf finds it
 * among the direct children. Adding one or changing its constant runs applyToView, which reads the
 * whole set for that attribute again and writes both limits.
 */
#include "app/ui/kit/inputs/LayoutConstraint.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kuldar {

LayoutConstraint::LayoutConstraint(QWidget* view, Attribute attribute, Relation relation, double constant)
    : QObject(view), view_(view), attribute_(attribute), relation_(relation), constant_(constant) {}

LayoutConstraint* LayoutConstraint::add(QWidget* view, Attribute attribute, Relation relation, double constant) {
    auto* constraint = new LayoutConstraint(view, attribute, relation, constant);
    constraint->applyToView();
    return constraint;
}

QList<LayoutConstraint*> LayoutConstraint::constraintsOf(const QWidget* view) {
    return view->findChildren<LayoutConstraint*>(Qt::FindDirectChildrenOnly);
}

void LayoutConstraint::setConstant(double constant) {
    if (constant_ == constant) return;
    constant_ = constant;
    applyToView();
}

// Worked out from all of the view's constraints on the attribute, so their order of change
// does not matter.
void LayoutConstraint::applyToView() const {
    if (!view_) return;
    const LayoutConstraint* equal = nullptr;
    int least = 0;
    int most = QWIDGETSIZE_MAX;
    for (const LayoutConstraint* constraint : constraintsOf(view_)) {
        if (constraint->attribute_ != attribute_) continue;
        // Negative constants count as 0 and fractions round to whole pixels, so 43.5 gives 44.
        const int points = int(std::lround(std::max(0.0, constraint->constant_)));
        switch (constraint->relation_) {
        case Relation::Equal: equal = constraint; break;
        case Relation::GreaterThanOrEqual: least = std::max(least, points); break;
        case Relation::LessThanOrEqual: most = std::min(most, points); break;
        }
    }
    // An equal constraint overrides the bounds: with at least 50 and equal to 40, both limits
    // become 40.
    if (equal) least = most = int(std::lround(std::max(0.0, equal->constant_)));
    // Crossed bounds settle on the lower one: at least 60 and at most 40 fix the size at 60.
    most = std::max(most, least);
    if (attribute_ == Attribute::Height) {
        view_->setMinimumHeight(least);
        view_->setMaximumHeight(most);
    } else {
        view_->setMinimumWidth(least);
        view_->setMaximumWidth(most);
    }
}

}  // namespace kuldar
