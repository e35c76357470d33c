#pragma once

#include "app/ui/kit/bars/StackView.h"

#include <QLayout>
#include <QList>

namespace kuldar {

// The layout of a StackView: its arranged views in order, sized by their rules, size hints or
// equal shares, and placed from the leading edge.
class StackLayout : public QLayout {
    Q_OBJECT
public:
    StackLayout(StackView::Axis axis, QWidget* stack);
    ~StackLayout() override;

    StackView::Distribution distribution() const { return distribution_; }
    void setDistribution(StackView::Distribution distribution);

    void addView(QWidget* view);
    void removeView(QWidget* view);
    QList<QWidget*> views() const;
    void addRule(QWidget* view, const StackView::SizeRule& rule);
    QList<StackView::SizeRule> rulesOf(const QWidget* view) const;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(entries_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

private:
    struct Entry {
        QLayoutItem* item;
        QList<StackView::SizeRule> rules;
    };
    // The length a rule gives the entry in `dimension` for a stack of `stackSize`, if any.
    static std::optional<int> ruled(const Entry& entry, StackView::Dimension dimension, QSize stackSize);
    StackView::Dimension mainDimension() const;
    StackView::Dimension crossDimension() const;
    int lengthAlong(const Entry& entry, QSize stackSize) const;
    QSize measure(QSize stackSize) const;
    int indexOf(const QWidget* view) const override;

    StackView::Axis axis_;
    StackView::Distribution distribution_ = StackView::Distribution::Fill;
    QList<Entry> entries_;
};

}  // namespace kuldar
