#pragma once

#include "app/ui/kit/views/BaseXibView.h"

#include "app/ui/kit/inputs/TextField.h"

#include <QPointer>

namespace kuldar {

// A text field in a rounded frame: a 2-point quevAzure border, corners of 6 and no background of
// its own. Its layout is registered as "BorderedTextFieldView" and connects textField.
class BorderedTextFieldView : public BaseXibView {
    Q_OBJECT
public:
    explicit BorderedTextFieldView(QWidget* parent = nullptr) : BaseXibView(parent) {}

    TextField* textField() const { return textField_; }
    void setTextField(TextField* field) { textField_ = field; }

    static constexpr double borderWidth = 2;
    static constexpr double cornerRadius = 6;

protected:
    void loadXib() override;

private:
    QPointer<TextField> textField_;
};

}  // namespace kuldar
