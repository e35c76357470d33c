#pragma once

#include <QString>

#include <optional>

namespace kuldar {

// Where secrets outlive the process: one text per service and account, as a keychain keeps them.
// The accounts subsystem puts QtKeychain over the Secret Service behind it; until then the
// application keeps them in memory (MemoryCredentialStore), so nobody stays signed in across
// launches.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // None when there is no entry or it cannot be read.
    virtual std::optional<QString> read(const QString& service, const QString& account) const = 0;
    virtual void write(const QString& service, const QString& account, const QString& value) = 0;
    // Removing an entry that is not there is no error.
    virtual void remove(const QString& service, const QString& account) = 0;
};

}  // namespace kuldar
