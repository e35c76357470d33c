/*
 * Holds a widget's width or height within the limits its constraints set. The constraints share no
 * record of their own: the view's list of direct children is the set, and applyToView works
 * through it whenever one is added or gets a new constant. Width and height are handled apart, so
 * a change to one leaves the other's limits alone.
 */
#include "app/ui/kit/inputs/SizeConstraint.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kuldar {

SizeConstraint::SizeConstraint(QWidget* view, Attribute attribute, Relation relation, double constant)
    : QObject(view), view_(view), attribute_(attribute), relation_(relation), constant_(constant) {}

SizeConstraint* SizeConstraint::add(QWidget* view, Attribute attribute, Relation relation, double constant) {
    auto* constraint = new SizeConstraint(view, attribute, relation, constant);
    // This must follow the constructor, which makes the constraint a child of the view; before
    // that constraintsOf would not find it.
    constraint->applyToView();
    return constraint;
}

QList<SizeConstraint*> SizeConstraint::constraintsOf(const QWidget* view) {
    return view->findChildren<SizeConstraint*>(Qt::FindDirectChildrenOnly);
}

void SizeConstraint::setConstant(double constant) {
    if (constant_ == constant) return;
    constant_ = constant;
    applyToView();
}

// Worked out from all of the view's constraints on the attribute, so their order of change
// does not matter.
void SizeConstraint::applyToView() const {
    // The guarded pointer is null once the widget is gone.
    if (!view_) return;
    const SizeConstraint* equal = nullptr;
    int least = 0;
    // With no constraint to narrow it, the range from 0 to Qt's largest widget size leaves the
    // widget free.
    int most = QWIDGETSIZE_MAX;
    for (const SizeConstraint* constraint : constraintsOf(view_)) {
        if (constraint->attribute_ != attribute_) continue;
        const int points = int(std::lround(std::max(0.0, constraint->constant_)));
        switch (constraint->relation_) {
        // Of several equal constraints the last in child order wins, whereas bounds combine: at
        // least 20 and at least 30 give 30.
        case Relation::Equal: equal = constraint; break;
        case Relation::GreaterThanOrEqual: least = std::max(least, points); break;
        case Relation::LessThanOrEqual: most = std::min(most, points); break;
        }
    }
    if (equal) least = most = int(std::lround(std::max(0.0, equal->constant_)));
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
