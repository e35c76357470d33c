/*
 * Keeps the entries in a hash keyed by service and account together, so read() calls its handler
 * before it returns.
 */
#include "app/account/MemoryCredentialStore.h"

namespace kuldar {

void MemoryCredentialStore::read(const QString& service, const QString& account, ReadHandler done) {
    if (done) done(entry(service, account));
}

std::optional<QString> MemoryCredentialStore::entry(const QString& service, const QString& account) const {
    const auto found = entries_.constFind({service, account});
    // Looking for the entry itself keeps one with an empty text apart from no entry.
    if (found == entries_.constEnd()) return std::nullopt;
    return *found;
}

void MemoryCredentialStore::write(const QString& service, const QString& account, const QString& value) {
    entries_.insert({service, account}, value);
}

void MemoryCredentialStore::remove(const QString& service, const QString& account) { entries_.remove({service, account}); }

}  // namespace kuldar
