#pragma once

#include "app/tools/school/SchoolStore.h"

#include <QJsonObject>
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
// The class a learner belongs to, none for a learner of no class.
std::optional<QJsonObject> classOfLearner(SchoolStore& store, const QString& learnerId);
std::optional<QJsonObject> classWithCode(SchoolStore& store, const QString& code);
bool teaches(SchoolStore& store, const QString& teacherId, const QString& learnerId);
// The name a learner is listed under: "first_name last_name".
QString displayName(const SchoolAccount& account);

}  // namespace SchoolPeople

}  // namespace kuldar
