/*
 * Reads a ribbon key's action from JSON and stops at the first fault, with its reason.
 */
#include "app/program/editor/RibbonActionModel.h"

#include <QJsonObject>
#include <QJsonValue>

namespace kuldar {

std::optional<RibbonActionModel> RibbonActionModel::fromJson(const QJsonValue& value, QString* problem) {
    // The reason is written only on failure, so after a success the caller's text keeps what it
    // held before.
    const auto fail = [problem](const QString& why) -> std::optional<RibbonActionModel> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    if (!value.isObject()) return fail(QStringLiteral("\"action\" is not an object"));
    const QJsonObject object = value.toObject();
    RibbonActionModel action;
    // The file spells the keys in snake case; "commandType" is not one of them.
    for (const auto& [key, field] : {std::pair{QStringLiteral("command"), &action.command},
                                     std::pair{QStringLiteral("command_type"), &action.commandType}}) {
        // A missing key reads as an undefined value, so it fails the same test as a number; an
        // empty string passes.
        const QJsonValue text = object.value(key);
        if (!text.isString()) return fail(QStringLiteral("\"action\" has no text \"%1\"").arg(key));
        *field = text.toString();
    }
    return action;
}

}  // namespace kuldar
