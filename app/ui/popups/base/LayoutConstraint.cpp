/*
 * Ties a stored number to a function that writes it into a widget or layout, once on construction
 * and again on each setConstant. The owner passed to QObject is the same object the function
 * captures, so the captured pointer lasts as long as the constraint.
 */
#include "app/ui/popups/base/LayoutConstraint.h"

#include <QBoxLayout>
#include <QWidget>
#include <QtMath>

namespace kuldar {

LayoutConstraint::LayoutConstraint(QObject* owner, double constant, Apply apply)
    : QObject(owner), constant_(constant), apply_(std::move(apply)) {
    apply_(constant_);
}

LayoutConstraint* LayoutConstraint::height(QWidget* widget, double constant) {
    // A widget of no height is hidden, so its layout leaves out the gaps around it too.
    return new LayoutConstraint(widget, constant, [widget](double value) {
        // Rounding up keeps text from being cut: 20.3 becomes 21, and a negative value becomes 0.
        widget->setFixedHeight(qMax(0, qCeil(value)));
        widget->setVisible(value > 0);
    });
}

LayoutConstraint* LayoutConstraint::leadingMargin(QBoxLayout* layout, double constant) {
    return new LayoutConstraint(layout, constant, [layout](double value) {
        // The current margins are read first so that the other three sides keep their values.
        QMargins margins = layout->contentsMargins();
        margins.setLeft(qRound(value));
        layout->setContentsMargins(margins);
    });
}

LayoutConstraint* LayoutConstraint::trailingMargin(QBoxLayout* layout, double constant) {
    return new LayoutConstraint(layout, constant, [layout](double value) {
        QMargins margins = layout->contentsMargins();
        margins.setRight(qRound(value));
        layout->setContentsMargins(margins);
    });
}

void LayoutConstraint::setConstant(double constant) {
    constant_ = constant;
    apply_(constant_);
}

}  // namespace kuldar
