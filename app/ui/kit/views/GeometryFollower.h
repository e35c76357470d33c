#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class QWidget;

namespace kuldar {

// Keeps a widget's frame where a rule puts it, working the rule out again whenever one of the
// watched widgets moves, resizes or is shown. For frames a layout cannot express: edges pinned
// to a view that is not the widget's parent, a badge placed by another view's edges.
class GeometryFollower : public QObject {
    Q_OBJECT
public:
    using Rule = std::function<QRect()>;

    // Replaces the widget's earlier follower, if any, and applies the rule at once.
    static GeometryFollower* follow(QWidget* target, const QList<QWidget*>& watched, Rule rule);
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GeometryFollower(QWidget* target, Rule rule);

    QPointer<QWidget> target_;
    Rule rule_;
};

}  // namespace kuldar
