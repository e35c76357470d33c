#pragma once

#include "app/ui/kit/views/Button.h"

#include <optional>

namespace kuldar {

// A button whose background colour follows whether it is enabled. A stored colour shows only
// once setEnabled has been called after it was stored.
class StateColorButton : public Button {
    Q_OBJECT
public:
    explicit StateColorButton(QWidget* parent = nullptr) : Button(parent) {}

    // Normal stores the enabled colour, Disabled the disabled one; other states are ignored.
    void setBackgroundColor(std::optional<QColor> color, State state);
    std::optional<QColor> enabledBackgroundColor() const { return enabledBackgroundColor_; }
    std::optional<QColor> disabledBackgroundColor() const { return disabledBackgroundColor_; }

protected:
    void enabledDidChange() override;

private:
    std::optional<QColor> enabledBackgroundColor_;
    std::optional<QColor> disabledBackgroundColor_;
};

}  // namespace kuldar
