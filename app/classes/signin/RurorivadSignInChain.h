#pragma once

#include "app/classes/signin/ClassDetails.h"
#include "app/platform/Error.h"

#include <QObject>

#include <optional>

namespace kuldar {

class AccountManager;

// The class-code sign-in's calls to the service, in their order: the class's details; for a new
// name a registration, then the login with the names the registration gives back; the token
// sign-in; last the class code and id kept with the account manager. It tells its screen what
// to show through its signals. Replies that come after the chain has gone (with its screen) are
// dropped.
class RurorivadSignInChain : public QObject {
    Q_OBJECT
public:
    explicit RurorivadSignInChain(AccountManager& accounts, QObject* parent = nullptr);

    const std::optional<QString>& code() const { return code_; }
    void setCode(const std::optional<QString>& code) { code_ = code; }
    const std::optional<QString>& familyId() const { return familyId_; }

    // Nothing without a code.
    void loadClassDetails();
    // A new learner; with `collision` the service makes a second learner of the same name.
    void registerLearner(const QString& firstName, const QString& initial, bool collision);
    void signIn(const QString& firstName, const QString& initial);

signals:
    // The HUD's text while a call is under way; idle once it has settled.
    void busy(const QString& text);
    void idle();
    void detailsLoaded(const ClassDetails& details);
    void detailsFailed(const Error& error);
    // The registration refused the name as taken (the screen offers to register anyway) or the
    // class as archived.
    void existingUser(const QString& firstName, const QString& initial);
    void archivedClass();
    // Any other refusal of the registration, the login or the token sign-in.
    void signInFailed(const Error& error);
    void signedIn();

private:
    void registrationReplied(const QJsonObject& reply, const QString& firstName, const QString& initial);
    void registrationFailed(const Error& error, const QString& firstName, const QString& initial);
    void signInWithTokenReply(const QJsonObject& reply);
    void failed(const Error& error);

    AccountManager& accounts_;
    std::optional<QString> code_;
    std::optional<QString> familyId_;
};

}  // namespace kuldar
