#pragma once

#include "app/ui/kit/views/Button.h"

namespace kuldar {

// A button that never tracks the pointer while another view does.
class ExclusiveTouchButton : public Button {
    Q_OBJECT
public:
    explicit ExclusiveTouchButton(QWidget* parent = nullptr);
};

}  // namespace kuldar
