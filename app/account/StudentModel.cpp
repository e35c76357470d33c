/*
 * Maps a learner's record to JSON and derives the profile answers that need a fallback or a
 * conversion. fromJson() goes through UserModel's decodeRecord(), which decodes the reply and then
 * checks the required keys. The getters look values up by property name, so a name in the table
 * and the name its getter asks for must change together.
 */
#include "app/account/StudentModel.h"

#include "app/analytics/Analytics.h"
#include "app/platform/StringTable.h"

namespace kuldar {

const JsonClass& StudentModel::describedClass() {
    static const JsonClass described = BaseModel::describedClass(
        QStringLiteral("StudentModel"),
        {{QStringLiteral("name")},
         {QStringLiteral("username")},
         {QStringLiteral("imageUrl")},
         identifierProperty(),
         {QStringLiteral("email")},
         {QStringLiteral("emailGuardian")},
         {QStringLiteral("studentClassName"), QStringLiteral("class_name")},
         {QStringLiteral("grade")},
         {QStringLiteral("classId"), {}, JsonType::Integer},
         {QStringLiteral("firstName")},
         {QStringLiteral("lastName")},
         userGroupsProperty(),
         {QStringLiteral("isAdult"), {}, JsonType::Boolean},
         {QStringLiteral("registrationChannel")},
         canDeleteAccountProperty()});
    return described;
}

std::shared_ptr<StudentModel> StudentModel::fromJson(const QJsonValue& reply) {
    // These are keys of the reply, not property names: image_url here, imageUrl in the table
    // above. Keys left out, such as the email, may be missing without an error from this check.
    return decodeRecord<StudentModel>(reply, {QStringLiteral("name"), QStringLiteral("username"), QStringLiteral("image_url"),
                                              QStringLiteral("id"), QStringLiteral("grade"), QStringLiteral("first_name"),
                                              QStringLiteral("last_name"), QStringLiteral("is_adult")});
}

// Without an email the learner's name is returned, so callers cannot count on getting an address.
std::optional<QString> StudentModel::email() const {
    if (const std::optional<QString> address = text(QStringLiteral("email"))) return address;
    return name();
}

std::optional<QString> StudentModel::studentClass() const {
    // Holds a value even without a class: the localized "None".
    return studentClassName().value_or(localized(QStringLiteral("None")));
}

std::optional<QString> StudentModel::studentClassId() const {
    const std::optional<qint64> id = classId();
    // A missing id stays none instead of turning into "0"; an id of 42 gives "42".
    if (!id) return std::nullopt;
    return QString::number(*id);
}

// The record's flag counts only from the required API version on. Below it, or with no version
// source installed, deletion is offered whatever the flag says.
bool StudentModel::canDeleteProfile() const { return !isApiVersionAtLeastRequired() || canDeleteAccount(); }

QString StudentModel::deleteProfileString() const {
    // Both texts go into one arg() call, so a "%2" inside the warning would not be taken for a
    // placeholder.
    return QStringLiteral("%1\n\n%2").arg(deletionWarning(), deletionQuestion());
}

std::optional<QString> StudentModel::analyticsType() const { return Analytics::word(&PropertyValue::learner); }

}  // namespace kuldar
