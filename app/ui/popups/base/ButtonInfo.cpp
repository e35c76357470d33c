#include "app/ui/popups/base/ButtonInfo.h"

#include "app/ui/kit/base/TrovColor.h"

namespace kuldar {

ButtonInfo::ButtonInfo(QString title, Action action) : title_(std::move(title)), action_(std::move(action)) {}

ButtonInfo::ButtonInfo(QString title, Action action, std::optional<QColor> backgroundColor)
    : ButtonInfo(std::move(title), std::move(action)) {
    setBackgroundColor(std::move(backgroundColor));
}

QColor ButtonInfo::fillColor() const { return backgroundColor_.value_or(TrovColor::quevStudentLightBlue()); }

// The action runs from a copy: it may reconfigure the popup, which lets go of this descriptor.
void ButtonInfo::buttonPressed() const {
    if (const Action action = action_) action();
}

}  // namespace kuldar
