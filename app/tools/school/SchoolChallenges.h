#pragma once

#include "app/tools/school/SchoolStore.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace kuldar {

// Challenges (a learner's work on one activity) and their answers as the service answers them.
namespace SchoolChallenges {

inline const QString kind = QStringLiteral("challenge");
inline const QString answerKind = QStringLiteral("answer");

// The service's challenge dates: "yyyy-MM-dd HH:mm:ss" in UTC.
QString dateText(const QDateTime& when);
// The learner's challenge on the activity, made when there is none; assigned when the learner's
// class was given the activity.
QJsonObject getOrStart(SchoolStore& store, const QString& learnerId, const QJsonObject& activity, const QDateTime& now);
std::optional<QJsonObject> challengeOf(SchoolStore& store, const QString& learnerId, const QString& activityId);
// Starts the challenges of every assignment the learner's class has.
void startAssigned(SchoolStore& store, const QString& learnerId, const QDateTime& now);
// The reply's form: the stored record with its links completed.
QJsonObject reply(const QJsonObject& challenge);
QJsonArray answersOf(SchoolStore& store, const QString& challengeId);
// The share of the activity's steps answered, 0 to 100.
int progressionOf(SchoolStore& store, const QJsonObject& challenge);

}  // namespace SchoolChallenges

}  // namespace kuldar
