#pragma once

#include <QWidget>

namespace kuldar {

// The background of a program card: a light grey panel (a dark one in the dark style) at 0.6
// opacity that leaves the card's last 6 points clear, so the cards of a column stand apart. The
// card's layout sits above it.
class ProgramCellBackgroundView : public QWidget {
    Q_OBJECT
public:
    static constexpr double fillAlpha = 0.6;
    static constexpr int bottomGap = 6;

    explicit ProgramCellBackgroundView(QWidget* parent = nullptr);

    // The part of the bounds that is painted.
    static QRect filledRect(const QRect& bounds);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kuldar
