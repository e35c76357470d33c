/*
 * Passes its work on to a StackLayout, which holds the arranged views, their rules, the
 * distribution and the spacing. The widget itself keeps just the axis and a pointer to the layout.
 */
#include "app/ui/kit/bars/StackView.h"

#include "app/ui/kit/bars/StackLayout.h"

namespace kuldar {

// Passing this as the parent installs the layout on the widget and lets Qt delete it.
StackView::StackView(Axis axis, QWidget* parent) : QWidget(parent), axis_(axis), layout_(new StackLayout(axis, this)) {}

StackView::Distribution StackView::distribution() const { return layout_->distribution(); }

void StackView::setDistribution(Distribution distribution) { layout_->setDistribution(distribution); }

int StackView::spacing() const { return layout_->spacing(); }

void StackView::setSpacing(int spacing) { layout_->setSpacing(spacing); }

void StackView::addArrangedSubview(QWidget* view) {
    // A view already arranged keeps its place and rules; a second entry would lay it out twice.
    if (!view || arrangedSubviews().contains(view)) return;
    layout_->addView(view);
}

void StackView::removeArrangedSubview(QWidget* view) { layout_->removeView(view); }

QList<QWidget*> StackView::arrangedSubviews() const { return layout_->views(); }

void StackView::addSizeRule(QWidget* view, const SizeRule& rule) { layout_->addRule(view, rule); }

QList<StackView::SizeRule> StackView::sizeRulesOf(const QWidget* view) const { return layout_->rulesOf(view); }

}  // namespace kuldar
