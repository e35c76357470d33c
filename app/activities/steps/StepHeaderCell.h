#pragma once

#include "app/activities/steps/StepBaseCollectionViewCell.h"
#include "app/ui/kit/base/CanvasActivityDisplayMode.h"

namespace kuldar {

class AdjustableFontLabel;
class ImageView;
class StepHeaderBar;

// The header of a step's card: the step's number in a circle (green once done, else dark blue),
// its title and the arrow that turns when the card folds. In the light style the bar fades from
// pale to blue along the reading direction; in the dark style it shows its own colour. A folded
// card's header is rounded at all four corners, an open one's at the top only.
class StepHeaderCell : public StepBaseCollectionViewCell {
    Q_OBJECT
public:
    static inline const QString identifier = QStringLiteral("stepHeaderIdentifier");
    static inline const QColor completedColor = QColor(0x7E, 0xD3, 0x21);
    static inline const QColor openColor = QColor(0x01, 0x5B, 0x7E);
    static constexpr double collapsedArrowAngle = 3.14159265358979323846;

    explicit StepHeaderCell(QWidget* parent = nullptr);

    void configureWithIndex(qint64 index, const QString& title, bool completed, bool collapsed, CanvasActivityDisplayMode mode);
    // The arrow's turn for the state: by pi folded, none open.
    void updateArrowWithState(bool collapsed);
    // A turn of the arrow in radians (the steps screen animates between the two states).
    void setArrowRotation(double radians);
    double arrowRotation() const { return arrowRotation_; }
    void updateCorners();
    // Makes, keeps or drops the gradient for the style in force and fits it to the bar.
    void drawRect();

    bool completed() const { return completed_; }
    bool collapsed() const { return collapsed_; }
    qint64 stepIndex() const { return stepIndex_; }
    StepHeaderBar* containerView() const { return containerView_; }
    AdjustableFontLabel* stepIndexLabel() const { return stepIndexLabel_; }
    AdjustableFontLabel* stepTitleLabel() const { return stepTitleLabel_; }
    ImageView* arrowImageView() const { return arrowImageView_; }
    // Made in the light style, dropped in the dark one.
    bool hasGradientLayer() const;
    // How many gradients the header has made: a new one only after a dark spell.
    int gradientsMade() const { return gradientsMade_; }

protected:
    bool event(QEvent* event) override;

private:
    void applyTitleColour();

    bool completed_ = false;
    bool collapsed_ = false;
    qint64 stepIndex_ = 0;
    double arrowRotation_ = 0;
    int gradientsMade_ = 0;
    StepHeaderBar* containerView_;
    AdjustableFontLabel* stepIndexLabel_;
    AdjustableFontLabel* stepTitleLabel_;
    ImageView* arrowImageView_;
};

}  // namespace kuldar
