#pragma once

#include "app/account/CredentialStore.h"

#include <QHash>
#include <QPair>

namespace kuldar {

// Credentials kept for as long as the store lives, read back at once: the tests' store.
class MemoryCredentialStore : public CredentialStore {
public:
    void read(const QString& service, const QString& account, ReadHandler done) override;
    void write(const QString& service, const QString& account, const QString& value) override;
    void remove(const QString& service, const QString& account) override;

    // The entry as it stands, or none.
    std::optional<QString> entry(const QString& service, const QString& account) const;

private:
    QHash<QPair<QString, QString>, QString> entries_;
};

}  // namespace kuldar
