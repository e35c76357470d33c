#pragma once

#include "app/account/UserModel.h"

#include <memory>

namespace kuldar {

// A learner's record: the reply of "students/me/" and the cached file "cached_student".
class StudentModel : public UserModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    // Throws the mapper's error when the reply is no object or lacks a required key.
    static std::shared_ptr<StudentModel> fromJson(const QJsonValue& reply);

    std::optional<QString> name() const { return text(QStringLiteral("name")); }
    std::optional<QString> username() const { return text(QStringLiteral("username")); }
    std::optional<QString> studentClassName() const { return text(QStringLiteral("studentClassName")); }
    std::optional<qint64> classId() const { return integer(QStringLiteral("classId")); }
    bool isAdult() const { return boolean(QStringLiteral("isAdult")); }
    // The parent's address, which a permission request goes to.
    std::optional<QString> emailGuardian() const { return text(QStringLiteral("emailGuardian")); }

    std::optional<QString> displayName() const override { return username(); }
    std::optional<QString> email() const override;
    std::optional<QString> studentClass() const override;
    std::optional<QString> studentGrade() const override { return text(QStringLiteral("grade")); }
    std::optional<QString> studentClassId() const override;
    bool isStudent() const override { return true; }
    bool canPostComments() const override { return hasGroup(QStringLiteral("Post comments")); }
    bool canPostPublicly() const override { return hasGroup(QStringLiteral("Public creators")); }
    bool canDeleteProfile() const override;
    QString deleteProfileString() const override;
    std::optional<QString> analyticsType() const override;
    int chanel() const override { return chanelOf(registrationChannel(), false); }
};

}  // namespace kuldar
