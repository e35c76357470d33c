#pragma once

#include "app/tools/school/SchoolCall.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace kuldar {

// Program records as the service lists them, and the files and media kept with them.
namespace SchoolPrograms {

inline const QString kind = QStringLiteral("program");
inline const QString fileKind = QStringLiteral("programfile");
inline const QString sampleKind = QStringLiteral("sample");
inline const QString mediaKind = QStringLiteral("media");

// The service's date of programs: "2026-12-01T09:00:00.00000Z".
QString dateText(const QDateTime& when);
// A list reply's record: the stored one with the caller's like and the file's address.
QJsonObject listed(const SchoolCall& call, QJsonObject program);
// The programs in the order the query asks ("order_by"), of the canvas it names ("program_type"
// as "0" block, "1" text, "2" draw), of the virtual robot or not ("virtual_env"), for the robot
// chosen and with the search text in their title.
QJsonArray filtered(const SchoolCall& call, QJsonArray programs);
// Keeps an uploaded media part; answers its address, none without one.
std::optional<QString> keepMedia(SchoolCall& call);
bool isLikedBy(SchoolStore& store, const QString& kind, const QString& id, const QString& userId);

}  // namespace SchoolPrograms

}  // namespace kuldar
