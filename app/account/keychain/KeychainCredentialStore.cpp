/*
 * Turns each read, write and removal into a Pending pair, one function that makes the QtKeychain
 * job and one that handles its end, and queues it. enqueue starts an idle queue; from then on
 * startNext takes the head, starts its job and runs again when that job finishes, until nothing
 * waits. Failures meet in reportFailure and tellKeptForThisRun, which keep a flag each.
 */
#include "app/account/keychain/KeychainCredentialStore.h"

#include "app/platform/StringTable.h"

#include <qt6keychain/keychain.h>

namespace kuldar {

namespace {

// One presenter for all stores, made at first use. It has to be set before the first refused
// write, because that write uses up the notice even when the presenter is empty.
KeychainCredentialStore::NoticePresenter& noticePresenter() {
    static KeychainCredentialStore::NoticePresenter presenter;
    return presenter;
}

template <class JobClass>
JobClass* jobFor(const QString& service, const QString& account) {
    auto* job = new JobClass(service);
    job->setKey(account);
    job->setInsecureFallback(false);
    // The job deletes itself after it finishes, so no handler may keep the reference it is given.
    job->setAutoDelete(true);
    return job;
}

}  // namespace

void KeychainCredentialStore::setNoticePresenter(NoticePresenter presenter) { noticePresenter() = std::move(presenter); }

KeychainCredentialStore::KeychainCredentialStore(QObject* parent) : QObject(parent) {}

KeychainCredentialStore::~KeychainCredentialStore() = default;

void KeychainCredentialStore::read(const QString& service, const QString& account, ReadHandler done) {
    enqueue({[service, account] { return jobFor<QKeychain::ReadPasswordJob>(service, account); },
             [this, done](QKeychain::Job& job) {
                 // NoError gives the stored text, even an empty one; EntryNotFound gives nullopt
                 // without a report; another error gives nullopt and is reported.
                 std::optional<QString> value;
                 if (job.error() == QKeychain::NoError)
                     value = static_cast<QKeychain::ReadPasswordJob&>(job).textData();
                 else if (job.error() != QKeychain::EntryNotFound)
                     reportFailure(job, Operation::Read);
                 if (done) done(value);
             }});
}

void KeychainCredentialStore::write(const QString& service, const QString& account, const QString& value) {
    enqueue({[service, account, value] {
                 auto* job = jobFor<QKeychain::WritePasswordJob>(service, account);
                 job->setTextData(value);
                 return job;
             },
             [this](QKeychain::Job& job) {
                 if (job.error() == QKeychain::NoError) return;
                 reportFailure(job, Operation::Write);
                 tellKeptForThisRun();
             }});
}

void KeychainCredentialStore::remove(const QString& service, const QString& account) {
    enqueue({[service, account] { return jobFor<QKeychain::DeletePasswordJob>(service, account); },
             [this](QKeychain::Job& job) {
                 // A missing entry is already the state a removal wants, so EntryNotFound is no
                 // failure.
                 if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound) reportFailure(job, Operation::Remove);
             }});
}

void KeychainCredentialStore::enqueue(Pending pending) {
    waiting_.enqueue(std::move(pending));
    // While a finished handler runs, running_ is still true: a job asked for from inside it only
    // joins the queue, and startNext takes it once the handler returns.
    if (!running_) startNext();
}

void KeychainCredentialStore::startNext() {
    if (waiting_.isEmpty()) {
        running_ = false;
        return;
    }
    running_ = true;
    Pending pending = waiting_.dequeue();
    QKeychain::Job* job = pending.make();
    // Connected before start, so the end cannot be missed. With the store as context, destroying
    // it drops the connection and the lambda never runs on a dead store.
    connect(job, &QKeychain::Job::finished, this, [this, finished = std::move(pending.finished)](QKeychain::Job* done) {
        finished(*done);
        startNext();
    });
    job->start();
}

// Once per run: every sign-in of the run lasts only as long.
void KeychainCredentialStore::tellKeptForThisRun() {
    if (told_) return;
    told_ = true;
    if (!noticePresenter()) return;
    noticePresenter()(localized(QStringLiteral("Signed In Until You Quit")),
                      localized(QStringLiteral("The desktop's keyring is not available or is locked, so your sign-in cannot be kept: "
                                               "it lasts only until Kuldar Quev quits, and you sign in again at the next start.")));
}

// Once per run, said as it happened: a start reads the keychain whether or not anybody signed in.
void KeychainCredentialStore::reportFailure(const QKeychain::Job& job, Operation operation) {
    // One flag covers all three operations: after a failed read, a refused write logs nothing
    // more, but tellKeptForThisRun has its own flag and still shows the notice.
    if (reported_) return;
    reported_ = true;
    const QString why = job.errorString();
    switch (operation) {
    case Operation::Read:
        qWarning("The desktop keychain cannot be read (%s): no sign-in is restored from it, and one made now lasts for this run only.",
                 qUtf8Printable(why));
        break;
    case Operation::Write:
        qWarning("The desktop keychain refused the sign-in (%s): it is kept for this run only.", qUtf8Printable(why));
        break;
    case Operation::Remove:
        qWarning("The desktop keychain did not remove the sign-in (%s).", qUtf8Printable(why));
        break;
    }
}

}  // namespace kuldar
