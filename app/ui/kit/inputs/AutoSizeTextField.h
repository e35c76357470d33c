#pragma once

#include "app/ui/kit/inputs/TextField.h"

namespace kuldar {

// A text field whose text and placeholder shrink to fit its width while it is not being edited,
// down to half their size. Set again on every layout pass, so nothing a layout sets undoes it.
class AutoSizeTextField : public TextField {
    Q_OBJECT
public:
    explicit AutoSizeTextField(QWidget* parent = nullptr) : TextField(parent) {}

    static constexpr double shrinkScaleFactor = 0.5;

protected:
    void layoutSubviews() override;
};

}  // namespace kuldar
