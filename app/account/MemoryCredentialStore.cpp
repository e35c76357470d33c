#include "app/account/MemoryCredentialStore.h"

namespace kuldar {

std::optional<QString> MemoryCredentialStore::read(const QString& service, const QString& account) const {
    const auto entry = entries_.constFind({service, account});
    if (entry == entries_.constEnd()) return std::nullopt;
    return *entry;
}

void MemoryCredentialStore::write(const QString& service, const QString& account, const QString& value) {
    entries_.insert({service, account}, value);
}

void MemoryCredentialStore::remove(const QString& service, const QString& account) { entries_.remove({service, account}); }

}  // namespace kuldar
