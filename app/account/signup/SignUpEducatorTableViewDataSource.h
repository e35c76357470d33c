#pragma once

#include "app/account/signup/SignUpParentTableViewDataSource.h"

namespace kuldar {

// The form of a teacher: the full form with a third field row for the school or organization
// (tag 7, required, between the password confirmation and the signature) and the teacher's
// signature and consent texts.
class SignUpEducatorTableViewDataSource : public SignUpParentTableViewDataSource {
    Q_OBJECT
public:
    static constexpr int schoolOrOrganizationTag = 7;
    static const QString signatureMessage;
    static const QString softwareConsentMessage;

    explicit SignUpEducatorTableViewDataSource(std::optional<bool> newsletterDefault, QObject* parent = nullptr)
        : SignUpParentTableViewDataSource(newsletterDefault, parent) {}
    explicit SignUpEducatorTableViewDataSource(QObject* parent = nullptr) : SignUpParentTableViewDataSource(parent) {}

    const QString& schoolOrganizationName() const { return schoolOrganizationName_; }
    QString analyticsScreenTitle() const override;

protected:
    QList<int> makeTextFieldTags() const override;
    int numberOfFormCells() const override { return 3; }
    QString titleForHeaderCell() const override;
    QString messageForSignature() const override;
    QString messageForSoftwareConsent() const override;
    void configAdditionalInfoFormCell(InfoFormTableViewCell& cell) override;
    void setAdditionalInfo(const QString& text, int tag) override;
    std::optional<Error> validateAdditionalInfo() const override;
    void validationSuccess(const SuccessBlock& success) override;

private:
    QString schoolOrganizationName_;
};

}  // namespace kuldar
