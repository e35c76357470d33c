#pragma once

#include "app/account/UserModel.h"
#include "app/content/classes/ClassContainerModel.h"

#include <memory>

namespace kuldar {

// A teacher's or a parent's record: the reply of "instructors/me/" and the cached file
// "cached_instructor". The class list is filled by the account manager, never by the reply.
class InstructorModel : public UserModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    // Throws the mapper's error when the reply is no object or lacks a required key.
    static std::shared_ptr<InstructorModel> fromJson(const QJsonValue& reply);

    std::optional<QString> screenName() const { return text(QStringLiteral("screen_name")); }
    std::optional<QString> biography() const { return text(QStringLiteral("biography")); }
    std::optional<QString> website() const { return text(QStringLiteral("website")); }
    std::shared_ptr<ClassContainerModel> classList() const { return object<ClassContainerModel>(QStringLiteral("classList")); }
    void setClassList(std::shared_ptr<ClassContainerModel> list) { setJsonObjects(QStringLiteral("classList"), {list}); }

    std::optional<QString> displayName() const override { return screenName(); }
    std::optional<QString> email() const override { return text(QStringLiteral("email")); }
    bool isInstructor() const override { return true; }
    bool isParent() const override { return hasGroup(QStringLiteral("Guardian")); }
    bool canPostComments() const override { return true; }
    bool canPostPublicly() const override { return true; }
    bool canDeleteProfile() const override;
    QString deleteProfileString() const override;
    std::optional<QString> analyticsType() const override;
    int chanel() const override { return chanelOf(registrationChannel(), true); }

    static constexpr int cleverChanel = 3;
};

}  // namespace kuldar
