#pragma once

#include "app/account/CredentialStore.h"

#include <QHash>
#include <QPair>

namespace kuldar {

// Credentials kept for as long as the store lives: the application's until the keychain is
// behind CredentialStore, and the tests'.
class MemoryCredentialStore : public CredentialStore {
public:
    std::optional<QString> read(const QString& service, const QString& account) const override;
    void write(const QString& service, const QString& account, const QString& value) override;
    void remove(const QString& service, const QString& account) override;

private:
    QHash<QPair<QString, QString>, QString> entries_;
};

}  // namespace kuldar
