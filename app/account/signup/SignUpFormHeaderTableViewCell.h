#pragma once

#include "app/account/signup/SignUpFormBaseTableViewCell.h"

#include <QLabel>
#include <QPointer>

namespace kuldar {

// The heading row of a short sign-up form.
class SignUpFormHeaderTableViewCell : public SignUpFormBaseTableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("signUpHeaderCell");

    explicit SignUpFormHeaderTableViewCell(QWidget* parent = nullptr) : SignUpFormBaseTableViewCell(parent) {}

    QLabel* headerLabel() const { return headerLabel_; }
    void setHeaderLabel(QLabel* view) { headerLabel_ = view; }

private:
    QPointer<QLabel> headerLabel_;
};

}  // namespace kuldar
