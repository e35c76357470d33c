/*
 * Reuses the same three text fields for different sign-up forms by changing their placeholders,
 * tags, input hints and visibility. The outlets must be set before awakeFromNib, which starts the
 * row in the learner's configuration; the owner can then switch it with either update method. On a
 * tablet or the desktop a switch also selects a width rule, which layoutSubviews turns into the
 * column's actual width.
 */
#include "app/account/signup/InfoFormTableViewCell.h"

#include "app/foundation/core/Macros.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/inputs/TextFieldPlaceholder.h"
#include "app/ui/kit/views/ViewTag.h"

#include <QLayout>

#include <algorithm>

namespace kuldar {

namespace {

void setUpField(BorderedTextFieldView& view, const QString& placeholder, int tag) {
    TextField& field = *view.textField();
    // The asterisk is added to the string trovString returns, so the key passed in must not
    // contain one.
    TextFieldPlaceholder::setPlaceholder(field, Macros::trovString(placeholder) + QStringLiteral("*"),
                                         TextFieldPlaceholder::defaultPlaceholderColor());
    // The tag follows the field's current meaning, not its position: userNameTag sits on the
    // second field for an account holder and on the third for a learner.
    ViewTag::set(&field, tag);
}

// Words start with a capital unless the field asks for none; the desktop keyboard knows no other
// capitalization.
void setCapitalizesWords(TextField& field, bool words) {
    field.setInputMethodHints(words ? (field.inputMethodHints() & ~Qt::ImhNoAutoUppercase)
                                    : (field.inputMethodHints() | Qt::ImhNoAutoUppercase));
}

}  // namespace

void InfoFormTableViewCell::setOutlets(BorderedTextFieldView* firstName, BorderedTextFieldView* lastName,
                                       BorderedTextFieldView* userName, QWidget* containerStackView) {
    firstNameView_ = firstName;
    lastNameView_ = lastName;
    userNameView_ = userName;
    containerStackView_ = containerStackView;
}

void InfoFormTableViewCell::awakeFromNib() {
    setUpFirstNameField();
    setCapitalizesWords(*firstNameView_->textField(), true);
    updateConfigForTextFieldsForTypeAccount(false);
}

void InfoFormTableViewCell::setUpFirstNameField() { setUpField(*firstNameView_, QStringLiteral("First Name"), firstNameTag); }

void InfoFormTableViewCell::updateConfigForTextFieldsForTypeAccount(bool accountHolder) {
    // The first field may still be set up as the school or organization name, and the other two
    // hidden, so all of that is restored before the account type is considered.
    setUpFirstNameField();
    lastNameView_->show();
    userNameView_->show();
    // On other devices the two flags keep their initial values, with the fixed width on.
    if (Macros::isMacCatalyst() || Macros::isIpad()) setWidthRules(true, false);
    TextField& second = *lastNameView_->textField();
    TextField& third = *userNameView_->textField();
    if (accountHolder) {
        setUpField(*lastNameView_, QStringLiteral("Username"), userNameTag);
        setCapitalizesWords(second, false);
        setUpField(*userNameView_, QStringLiteral("Email"), emailTag);
        third.setInputMethodHints(third.inputMethodHints() | Qt::ImhEmailCharactersOnly);
    } else {
        setUpField(*lastNameView_, QStringLiteral("Last Name"), lastNameTag);
        setCapitalizesWords(second, true);
        setUpField(*userNameView_, QStringLiteral("Username"), userNameTag);
    }
}

void InfoFormTableViewCell::updateConfigForTextFieldsForAdditionalInfo() {
    // The first name's view doubles as the organization field, so firstNameView() returns it in
    // this configuration too.
    setUpField(*firstNameView_, QStringLiteral("School or Organization Name"), schoolOrOrganizationTag);
    lastNameView_->hide();
    userNameView_->hide();
    if (Macros::isMacCatalyst() || Macros::isIpad()) setWidthRules(false, true);
}

void InfoFormTableViewCell::setWidthRules(bool fixed, bool proportional) {
    fixedWidthActive_ = fixed;
    proportionalWidthActive_ = proportional;
    // Laying out at once applies the new rule without waiting for the next layout pass.
    layoutSubviews();
}

// The column is centred; without a rule in force it takes the row's width.
void InfoFormTableViewCell::layoutSubviews() {
    if (!containerStackView_) return;
    const QMargins margins = contentView()->layout() ? contentView()->layout()->contentsMargins() : QMargins();
    const int room = contentView()->width() - margins.left() - margins.right();
    // A row that has no usable width yet leaves the column's width untouched.
    if (room <= 0) return;
    int width = room;
    // With a room of 500 the fixed rule gives 480 and the proportional one 400; with 300 they give
    // 300 and 240, so the column never outgrows the row.
    if (fixedWidthActive_) width = std::min(room, containerStackViewWidth);
    else if (proportionalWidthActive_) width = int(room * containerStackViewProportion);
    // Equal minimum and maximum pin the column to exactly this width.
    containerStackView_->setMinimumWidth(width);
    containerStackView_->setMaximumWidth(width);
}

}  // namespace kuldar
