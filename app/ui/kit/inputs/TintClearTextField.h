#pragma once

#include "app/ui/kit/inputs/TextField.h"

namespace kuldar {

// A text field whose clear button shows the bundle's "xmark.circle.fill" as a template image, so
// it takes the field's tint; without that image the button shows none. Set again on every layout
// pass. The user-name field of the sign-in screen is one.
class TintClearTextField : public TextField {
    Q_OBJECT
public:
    explicit TintClearTextField(QWidget* parent = nullptr) : TextField(parent) {}

    static inline const QString clearImageName = QStringLiteral("xmark.circle.fill");

protected:
    void layoutSubviews() override;
};

}  // namespace kuldar
