#pragma once

#include <QPointer>
#include <QWidget>

namespace kuldar {

// The alert card's row of buttons. The places are given as left and right (or top and bottom),
// never as leading and trailing: the card decides which button goes where for the layout
// direction, so nothing here mirrors.
// - SideBySide: two buttons of equal width, 35 high, `gap` apart, filling the row; the first on
//   the right.
// - Stacked: the first 35 high, at most `maximumWidth` wide (its own width when narrower),
//   centred at the top; the second below it, `gap` lower, across the whole row.
// - Single: the first alone, centred, 35 high, at most `maximumWidth` wide.
// Two kit buttons show their titles at one size: each title shrinks to fit its own button, and
// both are then drawn at the smaller of the two sizes, so the pair reads as one row.
class GenericAlertButtonContainer : public QWidget {
    Q_OBJECT
public:
    enum class Arrangement { None, SideBySide, Stacked, Single };

    static constexpr int buttonHeight = 35;
    static constexpr int gap = 12;
    static constexpr int maximumWidth = 200;

    explicit GenericAlertButtonContainer(QWidget* parent = nullptr);

    // Takes the buttons as children and places them; a missing second one gives Single.
    void arrange(QWidget* first, QWidget* second, Arrangement arrangement);
    Arrangement arrangement() const { return arrangement_; }
    QWidget* firstButton() const { return first_; }
    QWidget* secondButton() const { return second_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    void matchTitleSizes();
    int capped(const QWidget* button) const;

    QPointer<QWidget> first_;
    QPointer<QWidget> second_;
    // The titles' own point sizes, before matching: the fit is worked out from them on every
    // placing, so a wider row gives the titles back their size.
    double firstTitleSize_ = 0;
    double secondTitleSize_ = 0;
    Arrangement arrangement_ = Arrangement::None;
};

}  // namespace kuldar
