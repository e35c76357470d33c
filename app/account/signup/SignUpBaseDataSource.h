#pragma once

#include "app/account/signup/SignUpDataDelegate.h"
#include "app/platform/Error.h"
#include "app/ui/kit/cells/IndexPath.h"
#include "app/ui/kit/cells/TableViewDataSource.h"
#include "app/ui/kit/cells/TableViewDelegate.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace kuldar {

class TextField;
class TableViewCell;

// What every sign-up form shares: its owner, the checks of the entered values with their errors
// (domain "Sign Up", codes 100 to 105, user information "title" and "message"), the header
// layout, and the index paths of the text fields the short forms walk with the Return key. A
// form is its table's data source and delegate and the delegate of its text fields. Main thread.
class SignUpBaseDataSource : public QObject, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString errorDomain = QStringLiteral("Sign Up");
    static inline const QString titleKey = QStringLiteral("title");
    static inline const QString messageKey = QStringLiteral("message");
    enum ErrorCode {
        noTextError = 100,
        invalidEmailError = 101,
        invalidPasswordError = 102,
        termOfUseError = 103,
        privacyPolicyError = 104,
        softwareConsentError = 105,
    };

    explicit SignUpBaseDataSource(QObject* parent = nullptr) : QObject(parent) {}

    SignUpDataDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(SignUpDataDelegate* delegate) { delegate_.set(delegate); }

    // The short forms' fields in Return-key order, and the field at each index path (held weakly).
    QList<IndexPath> textFieldIndexArray;
    QHash<IndexPath, QPointer<TextField>> textFieldMapTable;

    int numberOfSectionsInTableView(TableView& tableView) override;
    int numberOfRowsInSection(TableView& tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;
    // Section 0 stands a tenth of the screen's height below the top on a wide window.
    QWidget* viewForHeaderInSection(TableView& tableView, int section) override;

    // Ends the field's editing; forms replace it. False: the field does no default action.
    virtual bool textFieldShouldReturn(TextField& field);

    // The error of a value that does not pass, none when it passes.
    static std::optional<Error> validateText(const QString& text, const QString& fieldName);
    static std::optional<Error> validateEmail(const QString& email);
    static std::optional<Error> validatePassword(const QString& password, const QString& confirmation);
    static Error errorForTermOfUse();
    static Error errorForPrivacyPolicy();
    static Error errorForSoftwareConsent();

    // The row of the owner's table that holds the field, none outside it.
    std::optional<IndexPath> indexPathForTextField(const TextField& field);
    void cleanUpDataSource();
    // The page name the owner reports for the form.
    virtual QString analyticsScreenTitle() const;

protected:
    // Rows show the table's background through them.
    static void clearBackground(TableViewCell& cell);
    static Error signUpError(int code, const QString& title, const QString& message);
    // Hand accepted values, or the first error, to the owner (if it is still there).
    std::function<void(const QVariantMap&)> submitToOwner();
    std::function<void(const Error&)> reportToOwner();

private:
    WeakDelegate<SignUpDataDelegate> delegate_;
};

}  // namespace kuldar
