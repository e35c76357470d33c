#pragma once

#include <QWidget>

namespace kuldar {

// A view that takes the pointer only where one of its children would: everywhere else the
// pointer reaches the views behind it. Its own background is not drawn there either.
class TouchPassThroughView : public QWidget {
    Q_OBJECT
public:
    explicit TouchPassThroughView(QWidget* parent = nullptr);

    // Whether a child (back to front) takes the point, given in this view's coordinates. A child
    // that is hidden or lets the pointer through takes nothing.
    bool pointInside(QPoint point) const;
    // Children moving, resizing, showing or hiding are followed by themselves; a child that
    // starts or stops letting the pointer through tells the view with this.
    void updateInputRegion();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool takesPointer(const QWidget* child);
    QList<QWidget*> childViews() const;
};

}  // namespace kuldar
