#pragma once

#include "app/account/CredentialStore.h"

#include <QObject>
#include <QQueue>

#include <functional>

namespace QKeychain {
class Job;
}

namespace kuldar {

// The credentials in the desktop's keychain (the Secret Service, through QtKeychain). Jobs run
// one at a time in the order asked, so a read sees every write and removal asked before it. The
// keychain never falls back to a file: without a Secret Service, with a locked keyring or a
// refused job, what was to be written lives only in the account manager's memory for this run,
// and the store says so in one log line; the first write refused (a sign-in) also tells the user
// that the sign-in lasts only until the application quits. An entry that cannot be read reads as
// none.
class KeychainCredentialStore : public QObject, public CredentialStore {
    Q_OBJECT
public:
    // Shows the notice of a sign-in kept for this run only; the application shows an alert.
    using NoticePresenter = std::function<void(const QString& title, const QString& message)>;
    static void setNoticePresenter(NoticePresenter presenter);

    explicit KeychainCredentialStore(QObject* parent = nullptr);
    ~KeychainCredentialStore() override;

    void read(const QString& service, const QString& account, ReadHandler done) override;
    void write(const QString& service, const QString& account, const QString& value) override;
    void remove(const QString& service, const QString& account) override;

private:
    struct Pending {
        std::function<QKeychain::Job*()> make;
        std::function<void(QKeychain::Job& job)> finished;
    };

    void enqueue(Pending pending);
    void startNext();
    enum class Operation { Read, Write, Remove };
    void reportFailure(const QKeychain::Job& job, Operation operation);
    void tellKeptForThisRun();

    QQueue<Pending> waiting_;
    bool running_ = false;
    bool reported_ = false;
    bool told_ = false;
};

}  // namespace kuldar
