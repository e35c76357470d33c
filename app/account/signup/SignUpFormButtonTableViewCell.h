#pragma once

#include "app/account/signup/SignUpFormBaseTableViewCell.h"
#include "app/platform/AttributedLabel.h"
#include "app/ui/kit/views/Button.h"

#include <QPointer>

namespace kuldar {

// The last row of a short sign-up form: the small print and the submit button.
class SignUpFormButtonTableViewCell : public SignUpFormBaseTableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("signUpButtonCell");

    explicit SignUpFormButtonTableViewCell(QWidget* parent = nullptr) : SignUpFormBaseTableViewCell(parent) {}

    AttributedLabel* tosLabel() const { return tosLabel_; }
    void setTosLabel(AttributedLabel* view) { tosLabel_ = view; }
    Button* actionButton() const { return actionButton_; }
    void setActionButton(Button* view) { actionButton_ = view; }

private:
    QPointer<AttributedLabel> tosLabel_;
    QPointer<Button> actionButton_;
};

}  // namespace kuldar
