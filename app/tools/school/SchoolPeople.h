#pragma once

#include "app/tools/school/SchoolStore.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace kuldar {

// Who is who in the simulated school: profiles as the service answers them, classes and the
// teacher of a learner.
namespace SchoolPeople {

inline const QString instructor = QStringLiteral("instructor");
inline const QString student = QStringLiteral("student");

QJsonObject profileReply(const SchoolAccount& account);
// The class records the teacher owns.
QJsonArray classesOf(SchoolStore& store, const QString& teacherId);
// The classes a learner belongs to (a learner may be in several), in the order of their ids.
QList<QJsonObject> classesOfLearner(SchoolStore& store, const QString& learnerId);
std::optional<QJsonObject> classWithCode(SchoolStore& store, const QString& code);
// Whether the learner is in one of the teacher's classes.
bool teaches(SchoolStore& store, const QString& teacherId, const QString& learnerId);
// The name a learner is listed under: "first_name last_name".
QString displayName(const SchoolAccount& account);

}  // namespace SchoolPeople

}  // namespace kuldar
