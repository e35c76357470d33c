/*
 * Answers questions about people by reading accounts and "class" records. A class holds its
 * teacher's id in "teacher" and its learners' ids in "students", and that record is the only link
 * used between the two. Lookups by learner or by class code go through the whole list of classes
 * on each call.
 */
#include "app/tools/school/SchoolPeople.h"

#include <QJsonArray>

#include <algorithm>

namespace kuldar::SchoolPeople {

QJsonObject profileReply(const SchoolAccount& account) {
    QJsonObject reply = account.profile;
    // Set after the profile is copied, so the account's own id wins over one in the profile.
    reply.insert(QStringLiteral("id"), account.id);
    if (account.kind == student) {
        reply.insert(QStringLiteral("username"), account.username);
        // A learner may have no email, and the field is then left out rather than sent empty; for
        // other kinds it is always present.
        if (!account.email.isEmpty()) reply.insert(QStringLiteral("email"), account.email);
    } else {
        reply.insert(QStringLiteral("email"), account.email);
        // A screen name in the profile is kept; the username only fills the gap.
        if (!reply.contains(QStringLiteral("screen_name"))) reply.insert(QStringLiteral("screen_name"), account.username);
    }
    return reply;
}

QJsonArray classesOf(SchoolStore& store, const QString& teacherId) { return store.list(QStringLiteral("class"), teacherId); }

QList<QJsonObject> classesOfLearner(SchoolStore& store, const QString& learnerId) {
    QList<QJsonObject> classes;
    for (const QJsonValue& entry : store.list(QStringLiteral("class"))) {
        const QJsonObject found = entry.toObject();
        if (found.value(QStringLiteral("students")).toArray().contains(learnerId)) classes.append(found);
    }
    return classes;
}

std::optional<QJsonObject> classWithCode(SchoolStore& store, const QString& code) {
    for (const QJsonValue& entry : store.list(QStringLiteral("class")))
        if (entry.toObject().value(QStringLiteral("class_code")).toString().compare(code, Qt::CaseInsensitive) == 0) return entry.toObject();
    return std::nullopt;
}

// A learner in no class gives an empty list, for which the answer is false.
bool teaches(SchoolStore& store, const QString& teacherId, const QString& learnerId) {
    const QList<QJsonObject> classes = classesOfLearner(store, learnerId);
    return std::any_of(classes.begin(), classes.end(),
                       [&](const QJsonObject& found) { return found.value(QStringLiteral("teacher")).toString() == teacherId; });
}

QString displayName(const SchoolAccount& account) {
    return account.profile.value(QStringLiteral("first_name")).toString() + QLatin1Char(' ') +
           account.profile.value(QStringLiteral("last_name")).toString();
}

}  // namespace kuldar::SchoolPeople
