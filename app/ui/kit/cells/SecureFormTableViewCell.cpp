/*
 * Sets up the e-mail and password fields and shows the password's grade as coloured bars with a
 * message. setOutlets has to run before awakeFromNib, which uses the three field views and the
 * message label without checking them. updatePasswordStrengthUI repaints all bars from the
 * password it is given, so no earlier grade has to be remembered.
 */
#include "app/ui/kit/cells/SecureFormTableViewCell.h"

#include "app/platform/StringFormat.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/inputs/StringRules.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/inputs/TextFieldPaddingView.h"
#include "app/ui/kit/inputs/TextFieldPlaceholder.h"

namespace kuldar {

namespace {
// The forms read a changed field's tag from this property.
const char* const tagProperty = "tag";
// Holds the bar's colour as a QColor beside the style sheet, which has it only as text; barColor
// reads it from here.
const char* const barColorProperty = "barColor";

void paintBar(QWidget* bar, const QColor& color) {
    bar->setProperty(barColorProperty, color);
    // The border colour does not depend on the fill, so an uncoloured white bar still has an
    // outline.
    bar->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid %2;")
                           .arg(color.name(), QColor(TrovColor::quevGray()).name()));
}
}  // namespace

void SecureFormTableViewCell::setOutlets(BorderedTextFieldView* email, BorderedTextFieldView* password, BorderedTextFieldView* confirm,
                                         QWidget* strengthContainer, QLabel* strengthMessage) {
    emailView_ = email;
    passwordView_ = password;
    confirmPasswordView_ = confirm;
    strengthContainer_ = strengthContainer;
    strengthMessage_ = strengthMessage;
}

void SecureFormTableViewCell::awakeFromNib() {
    TextField& email = *emailView_->textField();
    TextFieldPlaceholder::setPlaceholder(email, Macros::trovString(QStringLiteral("Email")) + QStringLiteral("*"),
                                         TextFieldPlaceholder::defaultPlaceholderColor());
    email.setInputMethodHints(Qt::ImhEmailCharactersOnly);
    email.setProperty(tagProperty, emailTag);
    configurePasswordField(*passwordView_->textField(), Macros::trovString(QStringLiteral("Password")), passwordTag);
    configurePasswordField(*confirmPasswordView_->textField(), Macros::trovString(QStringLiteral("Confirm Password")), confirmPasswordTag);
    for (QWidget* bar : bars()) paintBar(bar, Qt::white);
    strengthMessage_->setText(minimumLengthText());
}

void SecureFormTableViewCell::configurePasswordField(TextField& field, const QString& placeholder, int tag) {
    TextFieldPlaceholder::setPlaceholder(field, placeholder + QStringLiteral("*"), TextFieldPlaceholder::defaultPlaceholderColor());
    field.setProperty(tagProperty, tag);
    field.setSecureTextEntry(true);
    // The call replaces the whole set of hints, so all the flags have to be given together.
    field.setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhSensitiveData);
    TextFieldPaddingView::enablePasswordToggle(&field);
}

// Only the view is hidden: the e-mail field keeps its tag, placeholder and text.
void SecureFormTableViewCell::updateConfig() { emailView_->hide(); }

// Only direct children count, so a widget nested inside a bar is not taken for another bar. The
// child order is the index order that updatePasswordStrengthUI relies on. Without a container the
// list is empty and painting does nothing.
QList<QWidget*> SecureFormTableViewCell::bars() const {
    return strengthContainer_ ? strengthContainer_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly) : QList<QWidget*>();
}

// A bar that paintBar has not yet touched gives an invalid colour.
QColor SecureFormTableViewCell::barColor(const QWidget* bar) { return bar->property(barColorProperty).value<QColor>(); }

void SecureFormTableViewCell::updatePasswordStrengthUI(const QString& password) {
    const PasswordStrength strength = StringRules::passwordStrength(password);
    const QColor color = colorFor(strength);
    const QList<QWidget*> all = bars();
    // The grade's numeric value is the index of the last coloured bar: a value of 1 colours bars 0
    // and 1 and turns the rest white. An empty password is tested separately, because even the
    // lowest index would otherwise colour a bar.
    for (qsizetype index = 0; index < all.size(); ++index)
        paintBar(all[index], !password.isEmpty() && index <= int(strength) ? color : QColor(Qt::white));
    strengthMessage_->setText(password.isEmpty() ? minimumLengthText() : messageFor(strength));
}

QColor SecureFormTableViewCell::colorFor(PasswordStrength strength) {
    switch (strength) {
    case PasswordStrength::tooShort: return QColor(TrovColor::passwordStrengthRed());
    case PasswordStrength::weak: return QColor(TrovColor::passwordStrengthOrange());
    case PasswordStrength::ok: return QColor(TrovColor::passwordStrengthGreen());
    case PasswordStrength::good: return QColor(TrovColor::passwordStrengthBlue());
    }
    // Reached only by a value outside the four grades. With no default label in the switch, the
    // compiler can warn about a grade added without a colour.
    return Qt::white;
}

QString SecureFormTableViewCell::messageFor(PasswordStrength strength) {
    switch (strength) {
    case PasswordStrength::tooShort: return Macros::trovString(QStringLiteral("Password is Too Short"));
    case PasswordStrength::weak: return Macros::trovString(QStringLiteral("Weak Password Length"));
    case PasswordStrength::ok: return Macros::trovString(QStringLiteral("Okay Password Length"));
    case PasswordStrength::good: return Macros::trovString(QStringLiteral("Good Password Length"));
    }
    return {};
}

// The string is looked up with %d still in it and the number is filled in afterwards, so a
// translation has to keep the placeholder.
QString SecureFormTableViewCell::minimumLengthText() {
    return formatString(Macros::trovString(QStringLiteral("Your password must be at least %d characters.")),
                           {QVariant(Macros::minimumPasswordLength())});
}

}  // namespace kuldar
