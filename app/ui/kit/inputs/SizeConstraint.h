#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace kuldar {

// A rule on a view's own width or height, as the original layouts put on their views: equal to,
// at most or at least a constant. The view owns its constraints and keeps them in the order they
// were added. An equal constraint fixes the size; without one the size stays between the largest
// "at least" and the smallest "at most". Changing a constant applies it at once.
class SizeConstraint : public QObject {
    Q_OBJECT
public:
    enum class Attribute { Width, Height };
    enum class Relation { LessThanOrEqual = -1, Equal = 0, GreaterThanOrEqual = 1 };

    static SizeConstraint* add(QWidget* view, Attribute attribute, Relation relation, double constant);
    static QList<SizeConstraint*> constraintsOf(const QWidget* view);

    QWidget* view() const { return view_; }
    Attribute firstAttribute() const { return attribute_; }
    Relation relation() const { return relation_; }
    double constant() const { return constant_; }
    void setConstant(double constant);

private:
    SizeConstraint(QWidget* view, Attribute attribute, Relation relation, double constant);
    void applyToView() const;

    QPointer<QWidget> view_;
    Attribute attribute_;
    Relation relation_;
    double constant_;
};

}  // namespace kuldar
