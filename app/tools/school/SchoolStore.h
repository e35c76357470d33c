#pragma once

#include "app/platform/store/SqliteConnection.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace kuldar {

// One account of the simulated school. The password is kept only as its derived key and salt.
struct SchoolAccount {
    QString id;
    QString username;
    QString email;
    QString kind;  // "instructor" or "student"
    bool active = true;
    bool disabled = false;
    QJsonObject profile;  // the profile reply, without what the service adds
};

// The simulated school's state in one SQLite file: accounts, tokens, and every other record
// (programs, activities, challenges, answers, classes, assignments, announcements, likes, media)
// as a JSON body under a kind and an id, with its owner and the record it belongs to. Values
// always travel as bound parameters. Main thread only.
class SchoolStore {
public:
    explicit SchoolStore(const QString& path);

    // True when the file held no accounts yet: the seed has to be loaded.
    bool isEmpty();

    void addAccount(const SchoolAccount& account, const QString& password);
    std::optional<SchoolAccount> account(const QString& id);
    // By user name or e-mail address, whichever the text is.
    std::optional<SchoolAccount> accountNamed(const QString& name);
    bool passwordMatches(const QString& id, const QString& password);
    void setActive(const QString& id, bool active);
    void setDisabled(const QString& id, bool disabled);
    // Failed password sign-ins in a row: counted, and forgotten at a good one.
    int countFailedSignIn(const QString& id);
    void forgetFailedSignIns(const QString& id);
    void updateProfile(const QString& id, const QJsonObject& profile);
    void deleteAccount(const QString& id);

    // A new token for the account, valid until `expires` (milliseconds since the epoch).
    QString issueToken(const QString& accountId, qint64 expires);
    // The account a token belongs to and its expiry; none for a token never issued or withdrawn.
    std::optional<std::pair<QString, qint64>> tokenOwner(const QString& token);
    void withdrawToken(const QString& token);

    // Records: `body` keeps "id" equal to the record's id.
    QJsonObject put(const QString& kind, const QString& id, const QString& owner, const QString& parent, QJsonObject body);
    std::optional<QJsonObject> get(const QString& kind, const QString& id);
    std::optional<QString> ownerOf(const QString& kind, const QString& id);
    bool remove(const QString& kind, const QString& id);
    // The records of a kind, newest first; filtered by owner and by parent when given.
    QJsonArray list(const QString& kind, const std::optional<QString>& owner = std::nullopt,
                    const std::optional<QString>& parent = std::nullopt);
    // A fresh id ("<prefix>-<n>", or the bare number for an empty prefix), counted per prefix.
    QString nextId(const QString& prefix);

    SqliteConnection& connection() { return connection_; }

private:
    void createSchema();
    std::optional<SchoolAccount> accountWhere(const QString& column, const QString& value);

    SqliteConnection connection_;
};

}  // namespace kuldar
