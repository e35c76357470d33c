#pragma once

#include "app/account/signup/SignUpFormBaseTableViewCell.h"
#include "app/ui/kit/inputs/TextField.h"

#include <QPointer>

namespace kuldar {

// A row with one text field (first name, user name, a parent's e-mail address).
class SignUpFormTextFieldTableViewCell : public SignUpFormBaseTableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("signUpTextFieldCell");

    explicit SignUpFormTextFieldTableViewCell(QWidget* parent = nullptr) : SignUpFormBaseTableViewCell(parent) {}

    TextField* textField() const { return textField_; }
    void setTextField(TextField* view) { textField_ = view; }

private:
    QPointer<TextField> textField_;
};

}  // namespace kuldar
