/*
 * Gives the sign-up forms their default table answers, their value checks and their way back to
 * the owner. A form runs the validators on its values and passes the outcome to one of two
 * callbacks: reportToOwner's for an error, submitToOwner's for the data. The owner is looked up
 * through the weak delegate at each use, so its absence is tolerated throughout. That same owner
 * supplies the table through which a text field is traced to its row.
 */
#include "app/account/signup/SignUpBaseDataSource.h"

#include "app/account/signup/DataValidator.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/PageName.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/cells/TableViewCell.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QGuiApplication>
#include <QScreen>

namespace kuldar {

namespace {
constexpr int minimumPasswordLength = Macros::minimumPasswordLength();
}  // namespace

int SignUpBaseDataSource::numberOfSectionsInTableView(TableView&) { return 3; }

// With no rows by default, a form that returns a count here must also override
// cellForRowAtIndexPath, which otherwise gives null.
int SignUpBaseDataSource::numberOfRowsInSection(TableView&, int) { return 0; }

TableViewCell* SignUpBaseDataSource::cellForRowAtIndexPath(TableView&, const IndexPath&) { return nullptr; }

// The desktop window always has the wide (regular) width of a tablet.
QWidget* SignUpBaseDataSource::viewForHeaderInSection(TableView&, int section) {
    if (section != 0 || !Macros::isIpad()) return nullptr;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return nullptr;
    auto* header = new QWidget;
    // The spacer's height is a whole-number tenth: a screen 1366 high gives 136. The header has no
    // parent and no pointer to it is kept here, so the receiver has to take ownership.
    header->setFixedHeight(screen->geometry().height() / 10);
    return header;
}

bool SignUpBaseDataSource::textFieldShouldReturn(TextField& field) {
    field.clearFocus();
    return true;
}

Error SignUpBaseDataSource::signUpError(int code, const QString& title, const QString& message) {
    // The message is given twice, as the error's own argument and under messageKey, so a reader of
    // the user information finds it beside the title.
    return Error(errorDomain, code, message, {}, {{titleKey, title}, {messageKey, message}});
}

// Only the space character is not content: a tab or a line break is.
std::optional<Error> SignUpBaseDataSource::validateText(const QString& text, const QString& fieldName) {
    // The spaces are removed from a copy, so the caller's text stays as entered; three spaces
    // alone count as no text.
    if (!text.isEmpty() && !QString(text).remove(u' ').isEmpty()) return std::nullopt;
    // Untranslated, the field name "Last Name" gives the title "No Last Name" and the message
    // "Please enter a last name."
    return signUpError(noTextError, localizedFormat(QStringLiteral("No %@"), {fieldName}),
                       localizedFormat(QStringLiteral("Please enter a %@."), {fieldName.toLower()}));
}

std::optional<Error> SignUpBaseDataSource::validateEmail(const QString& email) {
    // The final mode is used here, so a half-typed address that passed during editing can still be
    // refused.
    if (!email.isEmpty() && DataValidator::isValidEmailAddress(email, false)) return std::nullopt;
    return signUpError(invalidEmailError, localized(QStringLiteral("Invalid email")),
                       localized(QStringLiteral("Please enter a valid email address.")));
}

std::optional<Error> SignUpBaseDataSource::validatePassword(const QString& password, const QString& confirmation) {
    const QString title = localized(QStringLiteral("Invalid password"));
    // Length comes before equality: a password that is too short and also differs from its
    // confirmation gets the length message only.
    if (password.size() < minimumPasswordLength)
        return signUpError(invalidPasswordError, title,
                           localizedFormat(QStringLiteral("Your password must be at least %d characters."), {minimumPasswordLength}));
    if (password != confirmation)
        return signUpError(invalidPasswordError, title, localized(QStringLiteral("Passwords must match.")));
    return std::nullopt;
}

// Like the two methods below, this only builds the error; whether the box was ticked is for the
// caller to check.
Error SignUpBaseDataSource::errorForTermOfUse() {
    return signUpError(termOfUseError, localized(QStringLiteral("Terms of Use")),
                       localized(QStringLiteral("You have not agreed with Term of Use")));
}

Error SignUpBaseDataSource::errorForPrivacyPolicy() {
    return signUpError(privacyPolicyError, localized(QStringLiteral("Privacy Policy and Quev Privacy Policy")),
                       localized(QStringLiteral("You have not agree with Privacy Policy and Quev Privacy Policy")));
}

Error SignUpBaseDataSource::errorForSoftwareConsent() {
    return signUpError(softwareConsentError, localized(QStringLiteral("Kuldar Software Consent")),
                       localized(QStringLiteral("You have not agree with Kuldar Software Consent")));
}

std::function<void(const QVariantMap&)> SignUpBaseDataSource::submitToOwner() {
    // The weak pointer lets the callback outlive the form, in which case it does nothing. The
    // delegate is read when the callback runs, so an owner set after its creation is the one told.
    return [self = QPointer<SignUpBaseDataSource>(this)](const QVariantMap& data) {
        if (SignUpDataDelegate* owner = self ? self->delegate() : nullptr) owner->signUpDataSourceDidTapSubmitWithData(*self, data);
    };
}

std::function<void(const Error&)> SignUpBaseDataSource::reportToOwner() {
    return [self = QPointer<SignUpBaseDataSource>(this)](const Error& error) {
        if (SignUpDataDelegate* owner = self ? self->delegate() : nullptr) owner->signUpDataSourceDidValidateDataWithError(*self, error);
    };
}

std::optional<IndexPath> SignUpBaseDataSource::indexPathForTextField(const TextField& field) {
    SignUpDataDelegate* owner = delegate();
    TableView* table = owner ? owner->tableViewForDataSource(*this) : nullptr;
    if (!table) return std::nullopt;
    // A field is nested somewhere inside its cell, so the parents are climbed until the nearest
    // TableViewCell, and only that cell is looked up in the table.
    for (QWidget* view = field.parentWidget(); view; view = view->parentWidget())
        if (auto* cell = qobject_cast<TableViewCell*>(view)) return table->indexPathForCell(cell);
    return std::nullopt;
}

void SignUpBaseDataSource::cleanUpDataSource() {
    // The order list and the map describe the same fields, so they are emptied together to keep no
    // index path without its partner.
    textFieldMapTable.clear();
    textFieldIndexArray.clear();
}

// Forms with a page name of their own override this; if the lookup yields nothing, the title is
// empty.
QString SignUpBaseDataSource::analyticsScreenTitle() const { return Analytics::word(&PageName::blank).value_or(QString()); }

void SignUpBaseDataSource::clearBackground(TableViewCell& cell) { ViewQuadrilateral::setBackgroundColor(&cell, QColor(Qt::transparent)); }

}  // namespace kuldar
