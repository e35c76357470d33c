/*
 * Maps a teacher's or parent's reply onto a record and answers what depends on the kind of
 * account. The table in describedClass() names the properties, and fromJson() adds the keys a
 * reply must have. Whether the profile can be deleted, and the text shown for it, both depend on
 * the registration channel.
 */
#include "app/account/InstructorModel.h"

#include "app/analytics/Analytics.h"
#include "app/platform/StringTable.h"

namespace kuldar {

const JsonClass& InstructorModel::describedClass() {
    // A second name sets the key in the JSON, so `website` is read from "link". The class list is
    // an object of its own, decoded by its own fromJson().
    static const JsonClass described = BaseModel::describedClass(
        QStringLiteral("InstructorModel"),
        {{QStringLiteral("firstName")},
         {QStringLiteral("lastName")},
         {QStringLiteral("imageUrl")},
         {QStringLiteral("email")},
         {QStringLiteral("screen_name"), QStringLiteral("screen_name")},
         identifierProperty(),
         userGroupsProperty(),
         {QStringLiteral("biography")},
         {QStringLiteral("website"), QStringLiteral("link")},
         {QStringLiteral("classList"), QStringLiteral("classList"), JsonType::Object,
          [](const QJsonObject& page) -> JsonModelPtr { return ClassContainerModel::fromJson(page); }},
         {QStringLiteral("registrationChannel")},
         canDeleteAccountProperty()});
    return described;
}

std::shared_ptr<InstructorModel> InstructorModel::fromJson(const QJsonValue& reply) {
    // These are keys as the reply spells them ("first_name"), not property names (firstName).
    return decodeRecord<InstructorModel>(reply, {QStringLiteral("first_name"), QStringLiteral("last_name"),
                                                 QStringLiteral("image_url"), QStringLiteral("email"),
                                                 QStringLiteral("screen_name"), QStringLiteral("id")});
}

bool InstructorModel::canDeleteProfile() const {
    // One of the three is enough: the record's own flag decides only when the API version is
    // recent enough and the account is not a Clever one.
    return !isApiVersionAtLeastRequired() || chanel() == cleverChanel || canDeleteAccount();
}

QString InstructorModel::deleteProfileString() const {
    if (chanel() == cleverChanel)
        return localized(QStringLiteral("Since your account is synchronized with Clever, it can not be manually deleted.\n\n"
                                        "Contact your district administrator or the Kuldar support team if you need assistance "
                                        "with account deletion."));
    const QString linkedData = localized(QStringLiteral(
        "Any classes, families, student accounts, and children accounts tied to your account will also be deleted, "
        "including all associated data, content, and activity progress."));
    // The three texts go in with one arg() call, so a "%1" inside a translated text would not be
    // replaced in turn.
    return QStringLiteral("%1\n\n%2\n\n%3").arg(deletionWarning(), linkedData, deletionQuestion());
}

std::optional<QString> InstructorModel::analyticsType() const {
    // The parent test has to decide, because isInstructor() is true for parents as well.
    return Analytics::word(isParent() ? &PropertyValue::parent : &PropertyValue::educator);
}

}  // namespace kuldar
