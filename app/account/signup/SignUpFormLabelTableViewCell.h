#pragma once

#include "app/account/signup/SignUpFormBaseTableViewCell.h"

#include <QLabel>
#include <QPointer>

namespace kuldar {

// A row of explanation, such as why a parent's e-mail address is asked for.
class SignUpFormLabelTableViewCell : public SignUpFormBaseTableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("signUpLabelFieldCell");

    explicit SignUpFormLabelTableViewCell(QWidget* parent = nullptr) : SignUpFormBaseTableViewCell(parent) {}

    QLabel* labelField() const { return labelField_; }
    void setLabelField(QLabel* view) { labelField_ = view; }

private:
    QPointer<QLabel> labelField_;
};

}  // namespace kuldar
