/*
 * Holds what the learner's and the teacher's records have in common: names, shared key table
 * entries, the deletion texts and the API version check. The version answer comes from one
 * function shared by all records, installed from outside and asked anew each time.
 */
#include "app/account/UserModel.h"

#include "app/platform/StringTable.h"
#include "app/platform/json/JsonMapper.h"

namespace kuldar {

namespace {
// A static inside a function exists from its first use, so installing a source does not depend on
// the order in which globals are set up.
std::function<bool()>& apiVersionSource() {
    static std::function<bool()> source;
    return source;
}
}  // namespace

void UserModel::installApiVersionSource(std::function<bool()> isAtLeastRequired) {
    // Replaces an earlier source; an empty function brings back the answer NO.
    apiVersionSource() = std::move(isAtLeastRequired);
}

// The first call tests that a source is installed, the second pair of parentheses runs it.
bool UserModel::isApiVersionAtLeastRequired() { return apiVersionSource() && apiVersionSource()(); }

std::optional<QString> UserModel::fullName() const {
    // Holds a value even when both names are missing; the space between them stays.
    return QStringLiteral("%1 %2").arg(firstName().value_or(QString()), lastName().value_or(QString()));
}

QString UserModel::greetingName(const Profile& user) {
    // A Profile that is no UserModel has no first name to offer and is greeted by its display
    // name. Trimming makes a first name of blanks count as missing too.
    const auto* record = dynamic_cast<const UserModel*>(&user);
    const QString first = record ? record->firstName().value_or(QString()).trimmed() : QString();
    return first.isEmpty() ? user.displayName().value_or(QString()) : first;
}

QJsonObject UserModel::toJson() const { return JsonMapper::encode(*this); }

JsonProperty UserModel::identifierProperty() {
    return {QStringLiteral("identifier"), QStringLiteral("id"), JsonType::Text, {}, ServiceKeys::identifierText};
}

JsonProperty UserModel::canDeleteAccountProperty() { return {QStringLiteral("canDeleteAccount"), {}, JsonType::Boolean}; }

JsonProperty UserModel::userGroupsProperty() { return {QStringLiteral("userGroups"), QStringLiteral("groups"), JsonType::TextList}; }

QString UserModel::deletionWarning() {
    return localized(QStringLiteral(
        "This will permanently delete your account, user settings, and any content you've created or worked on."));
}

QString UserModel::deletionQuestion() { return localized(QStringLiteral("Are you sure you want to delete your account?")); }

}  // namespace kuldar
