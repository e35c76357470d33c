/*
 * Turns held Shift and arrow keys into a run of brightness steps for the delegate. pressesBegan
 * picks the direction and starts the repeating timer; each firing moves current_ by one step and
 * reports it. The run ends on pressesEnded or when the next step would leave the range.
 */
#include "app/drive/controls/BrightnessControlView.h"

#include "app/drive/controls/BrightnessControlViewDelegate.h"
#include "app/drive/controls/KeyboardLabel.h"
#include "app/platform/StringTable.h"

#include <algorithm>
#include <numbers>

namespace kuldar {

BrightnessControlView::BrightnessControlView(QWidget* parent)
    : QWidget(parent),
      shiftLabel_(new KeyboardLabel(localized(QStringLiteral("shift")), this)),
      upArrow_(new KeyboardLabel({}, this)),
      downArrow_(new KeyboardLabel({}, this))
{
    upArrow_->setShowsArrow(true);
    downArrow_->setShowsArrow(true);
    downArrow_->setRotation(std::numbers::pi);
}

bool BrightnessControlView::shouldHandleKeyPresses(int keys)
{
    // Both bits of a mask must be set: Shift alone (32) or an arrow alone (8 or 16) does not
    // match.
    return (keys & shiftUpMask) == shiftUpMask || (keys & shiftDownMask) == shiftDownMask;
}

std::optional<float> BrightnessControlView::nextValue(float current, bool isUp)
{
    const float next = isUp ? current + step : current - step;
    if (next < 0.0f || next > 1.0f) return std::nullopt;
    return next;
}

void BrightnessControlView::pressesBegan(int keys, float brightness)
{
    current_ = brightness;
    // Shift+up wins when both arrows are held.
    if ((keys & shiftUpMask) == shiftUpMask) {
        isUp_ = true;
    } else if ((keys & shiftDownMask) == shiftDownMask) {
        isUp_ = false;
    } else {
        return;
    }
    if (timer_.isRunning()) return;
    // The timer starts before the first step so that a refused step can stop it. In the other
    // order, a press at 0.98 would clear isUp_ and then start a timer that steps downwards.
    timer_.start(stepInterval, [this] { timerFired(); });
    timerFired();
}

void BrightnessControlView::pressesEnded()
{
    isUp_ = false;
    timer_.stop();
}

void BrightnessControlView::timerFired()
{
    const std::optional<float> next = nextValue(current_, isUp_);
    if (!next) {
        isUp_ = false;
        timer_.stop();
        return;
    }
    current_ = *next;
    if (delegate_ != nullptr) delegate_->willChangeBrightnessToValue(current_);
}

// A wide shift cap beside the two arrow caps, one above the other.
void BrightnessControlView::resizeEvent(QResizeEvent*)
{
    const double side = std::max(0.0, std::min(height() / 2.0 - 2, width() / 3.0 - 4));
    const double middle = height() / 2.0;
    const double shiftWidth = width() - side - 6;
    shiftLabel_->setGeometry(QRectF(0, middle - side / 2, shiftWidth, side).toRect());
    upArrow_->setGeometry(QRectF(shiftWidth + 6, middle - side - 2, side, side).toRect());
    downArrow_->setGeometry(QRectF(shiftWidth + 6, middle + 2, side, side).toRect());
}

}  // namespace kuldar
