#pragma once

#include "app/account/signup/SignUpFormBaseTableViewCell.h"
#include "app/ui/kit/views/Button.h"

#include <QLabel>
#include <QPointer>

namespace kuldar {

// A row with a check box and its label.
class SignUpFormCheckboxTableViewCell : public SignUpFormBaseTableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("signUpCheckboxCell");

    explicit SignUpFormCheckboxTableViewCell(QWidget* parent = nullptr) : SignUpFormBaseTableViewCell(parent) {}

    Button* checkbox() const { return checkbox_; }
    void setCheckbox(Button* view) { checkbox_ = view; }
    QLabel* checkboxLabel() const { return checkboxLabel_; }
    void setCheckboxLabel(QLabel* view) { checkboxLabel_ = view; }

private:
    QPointer<Button> checkbox_;
    QPointer<QLabel> checkboxLabel_;
};

}  // namespace kuldar
