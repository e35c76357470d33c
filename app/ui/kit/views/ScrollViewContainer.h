#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <QWidget>

namespace kuldar {

// A view that hands the pointer on its own empty area to a scroll view, so that dragging or
// wheeling anywhere on it moves the scroll view, also outside the scroll view's frame. Presses
// on its children reach them as usual.
class ScrollViewContainer : public QWidget {
    Q_OBJECT
public:
    explicit ScrollViewContainer(QWidget* parent = nullptr) : QWidget(parent) {}

    QAbstractScrollArea* scrollView() const { return scrollView_; }
    // Not owned; none once it is gone.
    void setScrollView(QAbstractScrollArea* scrollView) { scrollView_ = scrollView; }

    // The widget that takes the pointer at `point`: the child there, else the scroll view (none
    // when it is gone).
    QWidget* hitTest(QPoint point) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool forward(QMouseEvent* event);

    QPointer<QAbstractScrollArea> scrollView_;
};

}  // namespace kuldar
