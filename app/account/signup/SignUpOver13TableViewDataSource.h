#pragma once

#include "app/account/signup/SignUpDataSource.h"

namespace kuldar {

// The form of a learner aged 13 or more: first name, user name, e-mail and password, and only
// the terms and the privacy policies to tick (the software consent is taken as given). It hands
// on neither last name, consent nor signature, and starts with the newsletter unticked.
class SignUpOver13TableViewDataSource : public SignUpDataSource {
    Q_OBJECT
public:
    static constexpr int maximumFirstNameLength = 50;

    explicit SignUpOver13TableViewDataSource(QObject* parent = nullptr) : SignUpDataSource(false, parent) {}

    bool isAgreeWithKuldarConsent() const override { return true; }
    QString analyticsScreenTitle() const override;

protected:
    QList<int> makeTextFieldTags() const override;
    int numberOfAgreementCells() const override { return 2; }
    QString titleForHeaderCell() const override;
    void configInfoFormCell(InfoFormTableViewCell& cell) override;
    void configSecureFormCell(SecureFormTableViewCell& cell) override;
    void configAdditionalInfoFormCell(InfoFormTableViewCell&) override {}
    std::optional<Error> validateLastName() const override { return std::nullopt; }
    std::optional<Error> validateSignature() const override { return std::nullopt; }
    void validationSuccess(const SuccessBlock& success) override;
    QValidator* validatorForTextField(const TextField& field) override;

private:
    QValidator* firstNameLimit_ = nullptr;
};

}  // namespace kuldar
