#pragma once

#include <QWidget>

namespace kuldar {

class AdjustableFontSolidButton;

// The steps list's bottom bar with its one button. While it carries its fade (every style but
// dark) its background goes from white at 0.6 alpha at the top to opaque white at 0.8 of its
// height, so the cards scrolling under it fade out; without it the bar is clear.
class StepsBottomBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 84;

    explicit StepsBottomBar(QWidget* parent = nullptr);

    AdjustableFontSolidButton* actionButton() const { return actionButton_; }
    bool hasGradientLayer() const { return gradient_; }
    void setGradientLayer(bool present);
    // The pill shape at the button's height.
    void roundButton();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdjustableFontSolidButton* actionButton_;
    bool gradient_ = false;
};

}  // namespace kuldar
