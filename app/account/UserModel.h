#pragma once

#include "app/foundation/core/Profile.h"
#include "app/content/models/BaseModel.h"
#include "app/content/models/ServiceKeys.h"
#include "app/platform/json/JsonMapper.h"

#include <QJsonObject>

#include <functional>
#include <memory>

namespace kuldar {

// The base of the learner's and the teacher's records: the JSON record of the profile reply and
// of the cached user file, seen by the rest of the application as a Profile.
class UserModel : public BaseModel, public Profile {
public:
    // Whether the service's API version is at least the one that decides account deletion by the
    // record itself. The shell installs the configuration's answer; without one it is NO.
    static void installApiVersionSource(std::function<bool()> isAtLeastRequired);
    static bool isApiVersionAtLeastRequired();

    bool canDeleteAccount() const { return boolean(QStringLiteral("canDeleteAccount")); }
    std::optional<QString> registrationChannel() const { return text(QStringLiteral("registrationChannel")); }
    std::optional<QString> imageUrl() const { return text(QStringLiteral("imageUrl")); }
    std::optional<QString> firstName() const { return text(QStringLiteral("firstName")); }
    std::optional<QString> lastName() const { return text(QStringLiteral("lastName")); }

    std::optional<QString> profilePictureUrl() const override { return imageUrl(); }
    std::optional<QString> identifier() const override { return text(QStringLiteral("identifier")); }
    std::optional<QString> fullName() const override;
    // The name to greet a user by: the first name, or the display name for a record without one.
    static QString greetingName(const Profile& user);
    QStringList userGroups() const override { return texts(QStringLiteral("userGroups")); }

    // The record under the profile reply's keys, as the cached user file holds it.
    QJsonObject toJson() const;

protected:
    // A new record of class T read from the reply; throws the mapper's error when the reply is no
    // object or lacks one of the `required` keys.
    template <class T>
    static std::shared_ptr<T> decodeRecord(const QJsonValue& reply, const QStringList& required) {
        auto record = std::make_shared<T>();
        JsonMapper::decode(*record, reply);
        ServiceKeys::requireKeys(reply.toObject(), T::describedClass().name, required);
        return record;
    }
    // The key table entries every user record shares.
    static JsonProperty identifierProperty();
    static JsonProperty canDeleteAccountProperty();
    static JsonProperty userGroupsProperty();
    bool hasGroup(const QString& group) const { return userGroups().contains(group); }
    // The three texts of the deletion's confirmation.
    static QString deletionWarning();
    static QString deletionQuestion();
};

}  // namespace kuldar
