/*
 * Holds the state of the full sign-up form and carries it from typing to submission. A field
 * attached by removeAndAddNewTargetForTextField reports its edits to textFieldDidChange, which
 * stores the text under the field's tag and has willEnableSubmitButton work out the button's state
 * again. A ticked box leads to the same calculation through didTapAtCheckBoxButton. The Return key
 * walks the fields in tag order and on the last one takes the submit button's path. The table has
 * to be given by initWithTableView before rows can be registered.
 */
#include "app/account/signup/SignUpDataSource.h"

#include "app/account/AccountManager.h"
#include "app/account/signup/CheckboxTableViewCell.h"
#include "app/account/signup/InfoFormTableViewCell.h"
#include "app/account/signup/SignUpCellLayouts.h"
#include "app/ui/kit/cells/ButtonTableViewCell.h"
#include "app/ui/kit/cells/SecureFormTableViewCell.h"
#include "app/ui/kit/cells/SeparatorTableViewCell.h"
#include "app/ui/kit/cells/SignatureTableViewCell.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/cells/TitleHeaderTableViewCell.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ViewTag.h"

namespace kuldar {

SignUpDataSource::SignUpDataSource(std::optional<bool> newsletterDefault, QObject* parent)
    : SignUpBaseDataSource(parent), subscribeToEmailUpdates_(newsletterDefault.value_or(false)) {}

// The setting is read once, here; a later change in the account manager does not reach a form
// already made.
SignUpDataSource::SignUpDataSource(QObject* parent)
    : SignUpDataSource(AccountManager::sharedInstance().shouldAutoCheckNewsletter(), parent) {}

// The table is stored first because registerNib does nothing without it. registerNib is virtual,
// and a call from the constructor would not reach a refined form's override.
void SignUpDataSource::initWithTableView(TableView* tableView) {
    tableView_ = tableView;
    registerNib();
}

// Made on first use: a refined form's own tags are not there yet while the base is being made.
const QList<int>& SignUpDataSource::textFieldTags() {
    if (!textFieldTags_) textFieldTags_ = makeTextFieldTags();
    return *textFieldTags_;
}

// The list serves two ends: its order is the Return key's path, and its members are the fields
// that must hold text before submit is enabled. Leaving a tag out removes the field from both.
QList<int> SignUpDataSource::makeTextFieldTags() const {
    return {firstNameTag, lastNameTag, usernameTag, emailTag, passwordTag, confirmPasswordTag, signatureTag};
}

// The signature row is among them: the full form's fourth agreement row is one.
void SignUpDataSource::registerNib() {
    if (!tableView_) return;
    // The factory outlives the loop variable, so it captures the identifier by value.
    for (const QString& identifier :
         {TitleHeaderTableViewCell::identifier(), ButtonTableViewCell::identifier(), CheckboxTableViewCell::identifier(),
          InfoFormTableViewCell::identifier(), SecureFormTableViewCell::identifier(), SeparatorTableViewCell::identifier(),
          SignatureTableViewCell::identifier()})
        tableView_->registerClass(identifier, [identifier] { return SignUpCellLayouts::instantiate(identifier); });
}

// Cells are reused, so a field may have served another form or another tag before: its earlier
// targets go, and the map always points at the live field of each tag.
void SignUpDataSource::removeAndAddNewTargetForTextField(TextField* field) {
    if (!field) return;
    // With no receiver named, this drops every connection of the signal, whoever made it. Without
    // it, a field attached twice would handle each edit twice.
    QObject::disconnect(field, &QLineEdit::textEdited, nullptr, nullptr);
    QObject::disconnect(field, &QLineEdit::returnPressed, nullptr, nullptr);
    // Set even when it is null, which clears a validator left by the field's earlier use.
    field->setValidator(validatorForTextField(*field));
    QPointer<TextField> live(field);
    // textEdited reports the user's typing only; a text put in by setText does not come this way.
    connect(field, &QLineEdit::textEdited, this, [this, live] {
        if (live) textFieldDidChange(*live);
    });
    connect(field, &QLineEdit::returnPressed, this, [this, live] {
        if (live) textFieldShouldReturn(*live);
    });
    // The tag is the key, so it has to be on the field before this method is called. The entry
    // turns null by itself when the field is destroyed.
    textFields_.insert(ViewTag::of(field), live);
}

// Hidden fields are attached too, since the search does not look at visibility; bordered views
// nested deeper are not found.
void SignUpDataSource::removeAndAddNewTargetForTextFieldIn(QWidget* view) {
    if (!view) return;
    for (auto* bordered : view->findChildren<BorderedTextFieldView*>(QString(), Qt::FindDirectChildrenOnly))
        removeAndAddNewTargetForTextField(bordered->textField());
}

// A tag outside the seven goes to the setAdditionalInfo hook, which ignores it unless a refined
// form overrides it.
void SignUpDataSource::storeText(int tag, const QString& text) {
    switch (tag) {
    case firstNameTag: firstName_ = text; break;
    case lastNameTag: lastName_ = text; break;
    case usernameTag: username_ = text; break;
    case emailTag: email_ = text; break;
    case passwordTag: password_ = text; break;
    case confirmPasswordTag: confirmPassword_ = text; break;
    case signatureTag: signature_ = text; break;
    default: setAdditionalInfo(text, tag); break;
    }
}

void SignUpDataSource::textFieldDidChange(TextField& field) {
    const QString text = field.text();
    const int tag = ViewTag::of(&field);
    storeText(tag, text);
    if (tag == passwordTag && tableView_) {
        // The strength display shares the password's row, row 1 of the fields. If no such cell is
        // found, only the display is skipped; the text is already stored.
        auto* secure = qobject_cast<SecureFormTableViewCell*>(tableView_->cellForRowAtIndexPath({fieldsSection, 1}));
        if (secure) secure->updatePasswordStrengthUI(text);
    }
    willEnableSubmitButton();
}

// A text of spaces counts as filled here; the checks at submit say otherwise.
void SignUpDataSource::willEnableSubmitButton() {
    // Reads the live fields, not the stored strings. A tag whose field has not been attached, or
    // is gone, counts as empty: with six fields filled and the signature row not yet made, the
    // button stays disabled.
    bool enabled = true;
    for (const int tag : textFieldTags()) {
        const QPointer<TextField> field = textFields_.value(tag);
        if (!field || field->text().isEmpty()) {
            enabled = false;
            break;
        }
    }
    // Consent is asked through the virtual method, so a form with implied consent passes without a
    // tick.
    if (enabled) enabled = isAgreeWithPrivacyPolicy_ && isAgreeWithTermOfUse_ && isAgreeWithKuldarConsent();
    // Kept before the early return and the cell lookup, so a submit row made later can start from
    // it.
    isEnableSubmitButton_ = enabled;
    if (!tableView_) return;
    if (auto* submit = qobject_cast<ButtonTableViewCell*>(tableView_->cellForRowAtIndexPath({submitSection, 0}))) {
        submit->submitButton()->setEnabled(enabled);
        submit->updateButtonContainerView(enabled);
    }
}

// With seven tags, position 2 moves the focus to position 3, and position 6 submits because 6 + 1
// equals the size. A field outside the list has position -1 and merely loses the focus, as does
// one whose successor is not live.
bool SignUpDataSource::textFieldShouldReturn(TextField& field) {
    field.clearFocus();
    const QList<int>& tags = textFieldTags();
    const qsizetype position = tags.indexOf(ViewTag::of(&field));
    if (position >= 0 && position + 1 < tags.size()) {
        if (const QPointer<TextField> next = textFields_.value(tags[position + 1])) next->setFocus();
    } else if (position + 1 == tags.size()) {
        field.clearFocus();
        didTapAtSubmitButton();
    }
    return false;
}

QVariantMap SignUpDataSource::agreementValues() const {
    return {{termOfUseKey, isAgreeWithTermOfUse_}, {privacyPolicyKey, isAgreeWithPrivacyPolicy_}, {softwareConsentKey, isAgreeWithKuldarConsent()}};
}

void SignUpDataSource::didTapAtSubmitButton() {
    validateInputSuccess(submitToOwner(), reportToOwner());
}

void SignUpDataSource::didTapAtBackButton() {
    if (SignUpDataDelegate* owner = delegate()) owner->willCloseSignUpForm();
}

// The cell has already toggled its box; a report from a cell outside the table is ignored.
void SignUpDataSource::didTapAtCheckBoxButton(Button& checkBoxButton, CheckboxTableViewCell& cell) {
    const std::optional<IndexPath> indexPath = tableView_ ? tableView_->indexPathForCell(&cell) : std::nullopt;
    if (!indexPath) return;
    const bool ticked = checkBoxButton.isSelected();
    // The row alone decides which agreement is meant. The numbering is the one configureCheckbox
    // uses, so the two must change together.
    switch (indexPath->row) {
    case 0: isAgreeWithTermOfUse_ = ticked; break;
    case 1: isAgreeWithPrivacyPolicy_ = ticked; break;
    case 2: isAgreeWithKuldarConsent_ = ticked; break;
    default: break;
    }
    willEnableSubmitButton();
}

}  // namespace kuldar
