#pragma once

#include "app/platform/TraitCollection.h"

#include <QColor>
#include <QSizeF>
#include <QWidget>

#include <optional>

namespace kuldar {

// A thin bar with round ends showing how much of a started activity is done: the whole track in
// one colour, the done part over it in another, from the leading edge (the right in a
// right-to-left layout). Content cards, workbook cells and the detail page's progress row use
// it. The track is the style's light grey (dark in the dark style) unless a colour is set.
// Main thread only.
class ActivityProgressView : public QWidget {
    Q_OBJECT
public:
    // One stroke along the middle of the view, from x `from` to x `to`, `width` thick.
    struct Stroke {
        double from = 0;
        double to = 0;
        double width = 0;
        friend bool operator==(const Stroke&, const Stroke&) = default;
    };
    struct Strokes {
        Stroke track;
        std::optional<Stroke> fill;  // none while nothing is done
    };

    explicit ActivityProgressView(QWidget* parent = nullptr);

    double percentComplete() const { return percentComplete_; }
    void setPercentComplete(double fraction);
    QColor fillColor() const { return fillColor_; }
    void setFillColor(const QColor& color) { fillColor_ = color; }
    // The colour set, or the track colour of the style the bar is shown in.
    QColor uncompletedColor() const;
    void setUncompletedColor(const QColor& color);
    static QColor trackColor(InterfaceStyle style);
    // Kept for the cells that set it; the ends are always round.
    double barCornerRadius() const { return barCornerRadius_; }
    void setBarCornerRadius(double radius);

    // What the bar draws in a view of that size; none for an empty view. The line is as thick as
    // the view is high and its round caps stick out by half that, so the ends sit one height in.
    static std::optional<Strokes> strokesFor(QSizeF size, double fraction, Qt::LayoutDirection direction);

    QSize sizeHint() const override { return {100, 6}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    double percentComplete_ = 0;
    QColor fillColor_;
    std::optional<QColor> uncompletedColor_;
    double barCornerRadius_ = 0;
};

}  // namespace kuldar
