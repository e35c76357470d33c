#pragma once

#include "app/ui/kit/views/EdgeInsets.h"

#include <QLayout>
#include <QList>

namespace kuldar {

// A layout that holds each of its widgets against all four edges of its container, each moved
// inwards by the widget's own insets. The container's size hints are the largest pinned
// widget's plus its insets, so a container sizes itself from what is pinned in it.
class PinLayout : public QLayout {
    Q_OBJECT
public:
    // The container's pin layout, made when it has no layout yet; none when it has another.
    static PinLayout* of(QWidget* container);

    ~PinLayout() override;
    // Pins a child of the container (again, with new insets, when it is pinned already).
    void pin(QWidget* child, const EdgeInsets& insets);
    EdgeInsets insetsOf(const QWidget* child) const;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;

private:
    explicit PinLayout(QWidget* container);
    QSize combined(QSize (QLayoutItem::*measure)() const) const;

    struct Pinned {
        QLayoutItem* item;
        EdgeInsets insets;
    };
    QList<Pinned> items_;
};

}  // namespace kuldar
