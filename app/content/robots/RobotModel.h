#pragma once

#include "app/platform/TraitCollection.h"

#include <QImage>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace kuldar {

class RobotTypeDictionary;

// The record of a robot model that content items and programs carry: the content service's robot
// identifier (plus 100 for a virtual robot), a name and a place in lists. Read from the service's
// JSON, or made for a RobotType. A value: copies are independent.
class RobotModel {
public:
    static inline const QString identifierJsonKey = QStringLiteral("id");
    static inline const QString nameJsonKey = QStringLiteral("name");

    std::optional<int> identifier;
    std::optional<QString> name;
    std::optional<int> displayOrder;  // never read from JSON

    // A new model of the type: the row's identifier and name, or for a virtual robot the
    // identifier + 100 and the name "Virtual <name>". The TROV+ is made as the classic ball
    // robot's family. A type without a row gives an empty model.
    static RobotModel modelForForRobotType(int robotType);
    static RobotModel modelForForRobotType(int robotType, bool isVirtual);

    // "id" and "name"; a model the table knows takes the table's identifier, display name and
    // place in lists instead of the service's texts. A value of the wrong kind counts as missing.
    static RobotModel fromJson(const QJsonObject& json);

    // The table row of this model's identifier, or none. Identifier 2 gives the classic ball
    // robot's row, as everywhere else identifier 2 does.
    const RobotTypeDictionary* robotInfoDict() const;

    // The picture of the model for content details, in the colour that reads on the style's
    // background: "<stem>White" for dark, "<stem>Black" otherwise, from the bundle's "images"
    // folder, a drawing (drawn at the screen's density) or a bitmap. None when the model has no
    // row or the bundle no such picture.
    std::optional<QImage> contentDetailsRobotImageForInterfaceStyle(InterfaceStyle style) const;

    friend bool operator==(const RobotModel&, const RobotModel&) = default;
};

}  // namespace kuldar
