#pragma once

#include "app/content/models/BaseModel.h"

#include <QJsonObject>

#include <memory>

namespace kuldar {

// One learner of one class in one assignment, with their progress on it. Progress 100 is a
// finished activity, waiting for the teacher's review until `approved`.
class ClassStudentModel : public BaseModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<ClassStudentModel> fromJson(const QJsonObject& object);

    std::optional<QString> identifier() const { return text(QStringLiteral("identifier")); }
    void setIdentifier(const std::optional<QString>& identifier) { setOptional(QStringLiteral("identifier"), identifier); }
    std::optional<QString> username() const { return text(QStringLiteral("username")); }
    void setUsername(const std::optional<QString>& username) { setOptional(QStringLiteral("username"), username); }
    // The learner's started activity; none until they start it, and then it cannot be reviewed.
    std::optional<QString> challengeId() const { return text(QStringLiteral("challengeId")); }
    void setChallengeId(const std::optional<QString>& identifier) { setOptional(QStringLiteral("challengeId"), identifier); }
    std::optional<QString> programId() const { return text(QStringLiteral("programId")); }
    void setProgramId(const std::optional<QString>& identifier) { setOptional(QStringLiteral("programId"), identifier); }
    std::optional<QString> profilePictureUrl() const { return text(QStringLiteral("profilePictureUrl")); }
    void setProfilePictureUrl(const std::optional<QString>& url) { setOptional(QStringLiteral("profilePictureUrl"), url); }
    qint64 progress() const { return integer(QStringLiteral("progress")).value_or(0); }
    void setProgress(qint64 progress) { setJsonValue(QStringLiteral("progress"), progress); }
    bool approved() const { return boolean(QStringLiteral("approved")); }
    void setApproved(bool approved) { setJsonValue(QStringLiteral("approved"), approved); }
};

using ClassStudentList = QList<std::shared_ptr<ClassStudentModel>>;

}  // namespace kuldar
