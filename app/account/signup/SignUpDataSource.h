#pragma once

#include "app/account/signup/CheckboxTableViewCellDelegate.h"
#include "app/account/signup/SignUpBaseDataSource.h"
#include "app/ui/kit/cells/ButtonTableViewCellDelegate.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/cells/TitleHeaderTableViewCellDelegate.h"

#include <QHash>
#include <QPointer>
#include <QVariantMap>

#include <functional>

class QValidator;

namespace kuldar {

class InfoFormTableViewCell;
class SecureFormTableViewCell;

// The full sign-up form: a header with the data-storage notice, the name and password rows, a
// separator, the agreements (terms, privacy policies, software consent, signature) and the
// submit button. It keeps what is typed under each field's tag, enables the submit button once
// every required field holds text and the three agreements are ticked, and on submit checks the
// values in a fixed order and hands the first error, or the accepted values, to its owner. The
// learner, parent and teacher forms refine it through its hooks.
class SignUpDataSource : public SignUpBaseDataSource,
                         public TitleHeaderTableViewCellDelegate,
                         public ButtonTableViewCellDelegate,
                         public CheckboxTableViewCellDelegate {
    Q_OBJECT
public:
    enum Tag { firstNameTag = 0, lastNameTag = 1, usernameTag = 2, emailTag = 3, passwordTag = 4, confirmPasswordTag = 5, signatureTag = 6 };
    enum Section { headerSection = 0, fieldsSection = 1, separatorSection = 2, agreementsSection = 3, submitSection = 4 };
    using SuccessBlock = std::function<void(const QVariantMap&)>;
    using FailureBlock = std::function<void(const Error&)>;

    // The keys of the accepted values handed to the owner.
    static inline const QString firstNameKey = QStringLiteral("firstName");
    static inline const QString lastNameKey = QStringLiteral("lastName");
    static inline const QString usernameKey = QStringLiteral("username");
    static inline const QString passwordKey = QStringLiteral("password");
    static inline const QString emailKey = QStringLiteral("email");
    static inline const QString subscribeToEmailUpdatesKey = QStringLiteral("subscribeToEmailUpdates");
    static inline const QString termOfUseKey = QStringLiteral("termOfUse");
    static inline const QString privacyPolicyKey = QStringLiteral("privacyPolicy");
    static inline const QString softwareConsentKey = QStringLiteral("softwareConsent");
    static inline const QString signatureKey = QStringLiteral("signature");
    static inline const QString schoolOrOrganizationKey = QStringLiteral("schoolOrOrganization");

    // The newsletter box starts as the service's registration default (unticked without one).
    explicit SignUpDataSource(std::optional<bool> newsletterDefault, QObject* parent = nullptr);
    // ... as the account manager holds it.
    explicit SignUpDataSource(QObject* parent = nullptr);

    // Keeps the table and registers the form's rows with it. Call once, right after making the form.
    void initWithTableView(TableView* tableView);
    TableView* tableView() const { return tableView_; }

    bool isAgreeWithTermOfUse() const { return isAgreeWithTermOfUse_; }
    // A form whose consent is implied answers yes whatever its (absent) box says.
    virtual bool isAgreeWithKuldarConsent() const { return isAgreeWithKuldarConsent_; }
    bool isAgreeWithPrivacyPolicy() const { return isAgreeWithPrivacyPolicy_; }
    bool subscribeToEmailUpdates() const { return subscribeToEmailUpdates_; }
    bool isEnableSubmitButton() const { return isEnableSubmitButton_; }
    const QString& firstName() const { return firstName_; }
    const QString& lastName() const { return lastName_; }
    const QString& username() const { return username_; }
    const QString& email() const { return email_; }
    const QString& password() const { return password_; }
    const QString& confirmPassword() const { return confirmPassword_; }
    const QString& signature() const { return signature_; }
    // The live field of each tag.
    const QHash<int, QPointer<TextField>>& textFields() const { return textFields_; }
    // The required fields' tags in Return-key order.
    const QList<int>& textFieldTags();

    int numberOfSectionsInTableView(TableView& tableView) override;
    int numberOfRowsInSection(TableView& tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;
    QWidget* viewForHeaderInSection(TableView& tableView, int section) override;
    bool textFieldShouldReturn(TextField& field) override;
    QString analyticsScreenTitle() const override;

    void willEnableSubmitButton();
    // Runs the checks in order: the first error goes to `failure`, and nothing later runs.
    void validateInputSuccess(const SuccessBlock& success, const FailureBlock& failure);
    void textFieldDidChange(TextField& field);
    // Makes the form the field's only editing target and its delegate, and its live field for its tag.
    void removeAndAddNewTargetForTextField(TextField* field);
    void removeAndAddNewTargetForTextFieldIn(QWidget* view);

    void didTapAtSubmitButton() override;
    void didTapAtBackButton() override;
    void didTapAtCheckBoxButton(Button& checkBoxButton, CheckboxTableViewCell& cell) override;

protected:
    // The hooks of the refined forms, with the full form's behaviour.
    virtual QList<int> makeTextFieldTags() const;
    virtual int numberOfFormCells() const { return 2; }
    virtual int numberOfAgreementCells() const { return 4; }
    virtual void registerNib();
    virtual QString titleForHeaderCell() const { return {}; }
    virtual QString messageForSignature() const { return {}; }
    virtual QString messageForSoftwareConsent() const { return {}; }
    virtual void configInfoFormCell(InfoFormTableViewCell& cell);
    virtual void configSecureFormCell(SecureFormTableViewCell& cell);
    virtual void configAdditionalInfoFormCell(InfoFormTableViewCell& cell);
    virtual void setAdditionalInfo(const QString& /*text*/, int /*tag*/) {}
    virtual std::optional<Error> validateLastName() const;
    virtual std::optional<Error> validateAdditionalInfo() const { return std::nullopt; }
    virtual std::optional<Error> validateSignature() const;
    virtual void validationSuccess(const SuccessBlock& /*success*/) {}
    // What may be typed into the field (none: anything), set each time the field is attached.
    virtual QValidator* validatorForTextField(const TextField& /*field*/) { return nullptr; }
    // The agreements, as the three check boxes hand them on.
    QVariantMap agreementValues() const;

    void setSubscribeToEmailUpdates(bool subscribe) { subscribeToEmailUpdates_ = subscribe; }

private:
    TableViewCell* fieldCell(TableView& tableView, const IndexPath& indexPath);
    TableViewCell* agreementCell(TableView& tableView, const IndexPath& indexPath);
    TableViewCell* headerCell(TableView& tableView, const IndexPath& indexPath);
    TableViewCell* submitCell(TableView& tableView, const IndexPath& indexPath);
    void configureCheckbox(CheckboxTableViewCell& cell, int row);
    void storeText(int tag, const QString& text);
    std::optional<Error> firstError() const;

    bool isAgreeWithTermOfUse_ = false;
    bool isAgreeWithKuldarConsent_ = false;
    bool isAgreeWithPrivacyPolicy_ = false;
    bool subscribeToEmailUpdates_ = false;
    bool isEnableSubmitButton_ = false;
    QString firstName_;
    QString lastName_;
    QString username_;
    QString email_;
    QString password_;
    QString confirmPassword_;
    QString signature_;
    QHash<int, QPointer<TextField>> textFields_;
    std::optional<QList<int>> textFieldTags_;
    QPointer<TableView> tableView_;
};

}  // namespace kuldar
