#pragma once

#include "app/account/signup/SignUpDataSource.h"

namespace kuldar {

// The form of a parent or guardian: the full form, with the parent's signature and consent texts.
class SignUpParentTableViewDataSource : public SignUpDataSource {
    Q_OBJECT
public:
    static const QString signatureMessage;
    static const QString softwareConsentMessage;

    explicit SignUpParentTableViewDataSource(std::optional<bool> newsletterDefault, QObject* parent = nullptr)
        : SignUpDataSource(newsletterDefault, parent) {}
    explicit SignUpParentTableViewDataSource(QObject* parent = nullptr) : SignUpDataSource(parent) {}

    QString analyticsScreenTitle() const override;

protected:
    QString titleForHeaderCell() const override;
    QString messageForSignature() const override;
    QString messageForSoftwareConsent() const override;
    void validationSuccess(const SuccessBlock& success) override;
    // The parent's ten values, which the teacher's form hands on too.
    QVariantMap parentValues() const;
};

}  // namespace kuldar
