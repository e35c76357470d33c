#pragma once

#include <QPointer>
#include <QWidget>

namespace kuldar {

// The strip under the details' footer buttons. Only its buttons take the pointer: a press,
// release, move or wheel turn on its empty parts goes on to the list beneath (the target), so
// the list stays scrollable and tappable through the footer. Main thread only.
class ActivityDetailFooterView : public QWidget {
    Q_OBJECT
public:
    explicit ActivityDetailFooterView(QWidget* parent = nullptr);

    // Where events on the empty parts go: the widget of the target under the point.
    void setPassThroughTarget(QWidget* target) { target_ = target; }
    // The button under the point (in this view's coordinates), searching nested footers and one
    // level of button rows; none where the touch should pass through.
    QWidget* hitTest(const QPoint& point) const;

protected:
    bool event(QEvent* event) override;

private:
    static QWidget* buttonAt(const QWidget& row, const QPoint& point);
    bool passOn(QEvent* event);

    QPointer<QWidget> target_;
};

}  // namespace kuldar
