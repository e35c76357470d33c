#pragma once

#include <QObject>

#include <functional>

class QBoxLayout;
class QWidget;

namespace kuldar {

// One number of a popup's layout that code changes at run time: a height, or the inset of a
// view from its container's edge. Setting the constant applies it to the widgets at once. A
// constraint belongs to the widget it constrains and goes with it, so popups hold their
// constraints weakly, as they hold their other outlets.
class LayoutConstraint : public QObject {
    Q_OBJECT
public:
    using Apply = std::function<void(double constant)>;

    // Applies the constant at once.
    LayoutConstraint(QObject* owner, double constant, Apply apply);

    // The widget's height (a fraction of a point makes the widget a whole point higher); at 0 the
    // widget is hidden and its layout leaves out the gaps beside it.
    static LayoutConstraint* height(QWidget* widget, double constant);
    // The leading or trailing margin of a layout, between its widget's edge and its content.
    static LayoutConstraint* leadingMargin(QBoxLayout* layout, double constant);
    static LayoutConstraint* trailingMargin(QBoxLayout* layout, double constant);

    double constant() const { return constant_; }
    void setConstant(double constant);

private:
    double constant_;
    Apply apply_;
};

}  // namespace kuldar
