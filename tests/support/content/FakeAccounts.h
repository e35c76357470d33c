#pragma once

#include "tests/support/content/FakeContentService.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

namespace kuldar::test {

// The account routes of the fake content service: password, OAuth, Clever and class-code sign-in,
// the learner's and the instructor's profiles (by the token sent), the token refresh and a
// teacher's class list in three pages; the registration routes (sign-up, refused with 33 for an
// e-mail address or 45 for a user name already taken; the sign-up defaults; the age check, 2000
// for a birth date it cannot read; the parent's permission; the activation e-mail) and the
// version-2 password check and account deletion. Three accounts are seeded: a learner, a teacher
// and a parent; a wrong password is refused with the service's code 31.
class FakeAccounts {
public:
    struct Account {
        QString email;
        QString password;
        QString kind;  // "student" or "instructor"
        QJsonObject profile;
    };

    static inline const QString learnerEmail = QStringLiteral("ada@school.test");
    static inline const QString teacherEmail = QStringLiteral("grace@school.test");
    static inline const QString parentEmail = QStringLiteral("alan@home.test");
    // The class code the class-code routes know, and the OAuth tokens they know.
    static inline const QString classCode = QStringLiteral("QUEV42");
    static inline const QString oauthLearnerToken = QStringLiteral("oauth-learner");
    static inline const QString oauthNewTeacherToken = QStringLiteral("oauth-new-teacher");
    // When every refreshed token expires.
    static inline const QString refreshedExpiry = QStringLiteral("2030-01-02 03:04:05");

    // Routes the account requests of `service` here.
    explicit FakeAccounts(FakeContentService& service);
    // Routes them here again, after the service's scripts were cleared.
    void reroute();

    // The seeded account with that e-mail; its password is "<name>-password".
    Account& account(const QString& email) { return accounts_[email]; }
    // The token the service gives that account at its next sign-in.
    static QString tokenFor(const QString& email) { return QStringLiteral("token-") + email; }
    // Whose token it is (every token handed out stays valid), or none.
    std::optional<QString> ownerOf(const QString& token) const;
    // From now on `token` is the token of that account, as one handed out elsewhere (the Clever
    // redirect) would be.
    void acceptToken(const QString& token, const QString& email) { owners_.insert(token, email); }

private:
    FakeReply signIn(const QString& email);
    FakeReply profile(const RecordedRequest& request, const QString& kind) const;
    FakeReply refresh(const RecordedRequest& request);
    FakeReply classPage(const RecordedRequest& request) const;
    void routeClassCode();
    void routeRegistration();
    FakeReply signUp(const RecordedRequest& request) const;
    FakeReply checkPassword(const RecordedRequest& request) const;
    FakeReply deleteAccount(const RecordedRequest& request);

    FakeContentService& service_;
    QHash<QString, Account> accounts_;
    QHash<QString, QString> owners_;  // token -> e-mail
    int refreshes_ = 0;
};

}  // namespace kuldar::test
