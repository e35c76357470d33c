#pragma once

#include <QString>

#include <optional>

class QJsonValue;

namespace kuldar {

// What a key of the text-canvas ribbon sends to the editor page: Editor.keyboardCommand(
// commandType, command). The values are the page's vocabulary; the application passes them on
// without reading them. In the ribbon data file the object is {"command_type": ..., "command": ...}.
struct RibbonActionModel {
    QString command;
    QString commandType;

    // Both keys are required strings; anything else gives none, with the reason in `problem`.
    static std::optional<RibbonActionModel> fromJson(const QJsonValue& value, QString* problem = nullptr);

    friend bool operator==(const RibbonActionModel&, const RibbonActionModel&) = default;
};

}  // namespace kuldar
