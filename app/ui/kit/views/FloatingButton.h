#pragma once

#include "app/ui/kit/views/Button.h"

namespace kuldar {

// A button that floats over the content on a soft shadow.
class FloatingButton : public Button {
    Q_OBJECT
public:
    explicit FloatingButton(QWidget* parent = nullptr);

private:
    void applyShadow();
};

}  // namespace kuldar
