#pragma once

#include "app/ui/kit/cells/BorderedTextFieldView.h"
#include "app/ui/kit/cells/TableViewCell.h"
#include "app/ui/kit/inputs/PasswordStrength.h"

#include <QColor>
#include <QLabel>
#include <QPointer>

namespace kuldar {

// The sign-up forms' e-mail, password and confirmation row, with a live strength display under
// the password: bars coloured up to the password's grade and a message. The fields' tags are the
// forms' contract: e-mail 3, password 4, confirmation 5.
class SecureFormTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr int emailTag = 3;
    static constexpr int passwordTag = 4;
    static constexpr int confirmPasswordTag = 5;

    explicit SecureFormTableViewCell(QWidget* parent = nullptr) : TableViewCell(parent) {}

    static QString identifier() { return identifierOf(staticMetaObject); }
    static std::optional<Nib> nib() { return nibOf(staticMetaObject); }

    BorderedTextFieldView* emailView() const { return emailView_; }
    BorderedTextFieldView* passwordView() const { return passwordView_; }
    BorderedTextFieldView* confirmPasswordView() const { return confirmPasswordView_; }
    QWidget* passwordStrengthContainerView() const { return strengthContainer_; }
    QLabel* passwordStrengthMessage() const { return strengthMessage_; }
    void setOutlets(BorderedTextFieldView* email, BorderedTextFieldView* password, BorderedTextFieldView* confirm,
                    QWidget* strengthContainer, QLabel* strengthMessage);

    void awakeFromNib() override;
    // The variant without e-mail.
    void updateConfig();
    void updatePasswordStrengthUI(const QString& password);

    // The bar colour and message of a grade.
    static QColor colorFor(PasswordStrength strength);
    static QString messageFor(PasswordStrength strength);
    static QString minimumLengthText();
    // The bars under the strength display, in order.
    QList<QWidget*> bars() const;
    static QColor barColor(const QWidget* bar);

private:
    void configurePasswordField(TextField& field, const QString& placeholder, int tag);

    QPointer<BorderedTextFieldView> emailView_;
    QPointer<BorderedTextFieldView> passwordView_;
    QPointer<BorderedTextFieldView> confirmPasswordView_;
    QPointer<QWidget> strengthContainer_;
    QPointer<QLabel> strengthMessage_;
};

}  // namespace kuldar
