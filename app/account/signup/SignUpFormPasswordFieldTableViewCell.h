#pragma once

#include "app/account/signup/SignUpFormBaseTableViewCell.h"
#include "app/ui/kit/inputs/TextField.h"

#include <QPointer>

namespace kuldar {

// A row with one password field, which shows or hides its text with the eye beside it.
class SignUpFormPasswordFieldTableViewCell : public SignUpFormBaseTableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("signUpPasswordFieldCell");

    explicit SignUpFormPasswordFieldTableViewCell(QWidget* parent = nullptr) : SignUpFormBaseTableViewCell(parent) {}

    // Turns on the field's show and hide toggle.
    void awakeFromNib() override;

    TextField* passwordField() const { return passwordField_; }
    void setPasswordField(TextField* view) { passwordField_ = view; }

private:
    QPointer<TextField> passwordField_;
};

}  // namespace kuldar
