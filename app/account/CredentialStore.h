#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace kuldar {

// Where secrets outlive the process: one text per service and account, as a keychain keeps them.
// The application keeps them in the desktop's keychain (KeychainCredentialStore), tests in memory
// (MemoryCredentialStore). A keychain answers later: every job runs after the ones asked before
// it, so a read sees the writes and removals asked earlier.
class CredentialStore {
public:
    using ReadHandler = std::function<void(const std::optional<QString>& value)>;

    virtual ~CredentialStore() = default;
    // Calls `done` on the main thread, at once or later, with the entry: none when there is none
    // or it cannot be read.
    virtual void read(const QString& service, const QString& account, ReadHandler done) = 0;
    virtual void write(const QString& service, const QString& account, const QString& value) = 0;
    // Removing an entry that is not there is no error.
    virtual void remove(const QString& service, const QString& account) = 0;
};

}  // namespace kuldar
