/*
 * Makes robot model records, from an application type or from the service's JSON, and finds the
 * picture that goes with one. Both ways of making a record take their values from the
 * RobotTypeDictionary table where it has a row. robotInfoDict is the link back from a record's
 * identifier to its row, and both fromJson and the picture lookup depend on it. Virtual
 * identifiers start at 100, above those in the table, so a virtual model has no row and no
 * picture.
 */
#include "app/content/robots/RobotModel.h"

#include "app/platform/StringFormat.h"
#include "app/content/robots/RobotType.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/platform/ResourceBundle.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QJsonValue>
#include <QScreen>
#include <QStringList>

#include <climits>
#include <cmath>

namespace kuldar {

namespace {

constexpr int virtualIdentifierOffset = 100;

// Fractions are cut towards zero (3.7 gives 3), and a number sent as text counts as missing. The
// range is checked before the cast because converting a double that does not fit an int is
// undefined.
std::optional<int> integerOf(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || number < INT_MIN || number > INT_MAX) return std::nullopt;
    return static_cast<int>(number);
}

// The bundle's pictures are drawings, bitmaps or bitmaps for double-density screens; they are
// looked for in the order the kit's images are, so a model shows the same picture everywhere.
// Drawings are drawn at the screen's density, their size in points that of the drawing.
std::optional<QImage> bundledPicture(const ResourceBundle& bundle, const QString& name) {
    const QString folder = QStringLiteral("images");
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double density = screen ? screen->devicePixelRatio() : 1.0;
    QStringList candidates{bundle.pathForResource(name, QStringLiteral("svg"), folder)};
    // At density 2 the order is drawing, @2x bitmap, plain bitmap; below 2 the @2x bitmap is not
    // tried at all.
    if (density >= 2) candidates.append(bundle.pathForResource(name + QStringLiteral("@2x"), QStringLiteral("png"), folder));
    candidates.append(bundle.pathForResource(name, QStringLiteral("png"), folder));
    for (const QString& path : std::as_const(candidates)) {
        if (path.isEmpty()) continue;
        QImageReader reader(path);
        double scale = path.endsWith(QLatin1String("@2x.png")) ? 2.0 : 1.0;
        if (reader.format() == "svg") {
            scale = density;
            // A 20 by 10 drawing at density 2 is rendered at 40 by 20 pixels; with the pixel ratio
            // set to 2 below, it still measures 20 by 10 points.
            reader.setScaledSize((QSizeF(reader.size()) * scale).toSize());
        }
        QImage image = reader.read();
        // A file that cannot be decoded does not end the search; the next candidate gets its turn.
        if (image.isNull()) continue;
        image.setDevicePixelRatio(scale);
        return image;
    }
    return std::nullopt;
}

}  // namespace

RobotModel RobotModel::modelForForRobotType(int robotType) { return modelForForRobotType(robotType, false); }

RobotModel RobotModel::modelForForRobotType(int robotType, bool isVirtual) {
    // The TROV+ takes the whole classic row, so its model gets display order 3 and not the 2 of
    // its own row.
    const int family = robotType == RobotTypeTROVPlus ? RobotTypeKuldar : robotType;
    const RobotTypeDictionary* row = RobotTypeDictionary::robotTypeDictionaryForType(family);
    RobotModel model;
    if (!row) return model;
    if (isVirtual) {
        // The classic ball robot becomes 2 + 100 = 102. The row of no robot has no identifier and
        // counts as 0, giving 100.
        model.identifier = row->identifier().value_or(0) + virtualIdentifierOffset;
        model.name = localizedFormat(QStringLiteral("Virtual %@"), {row->name()});
    } else {
        model.identifier = row->identifier();
        model.name = row->name();
    }
    model.displayOrder = row->displayOrder();
    return model;
}

RobotModel RobotModel::fromJson(const QJsonObject& json) {
    RobotModel model;
    model.identifier = integerOf(json.value(identifierJsonKey));
    const QJsonValue name = json.value(nameJsonKey);
    if (name.isString()) model.name = name.toString();
    // The lookup reads model.identifier, so that must be set first. Identifier 8 becomes "M4-P7"
    // with order 9 whatever name was sent; 102 finds no row and keeps the service's name, without
    // a display order.
    if (const RobotTypeDictionary* row = model.robotInfoDict()) {
        model.identifier = row->identifier();
        model.name = row->name();
        model.displayOrder = row->displayOrder();
    }
    return model;
}

const RobotTypeDictionary* RobotModel::robotInfoDict() const {
    // Needed because two empty optionals compare equal: without it, a model with no identifier
    // would match the row of no robot.
    if (!identifier) return nullptr;
    // In type order, so that the identifier the classic ball robot shares with the TROV+ finds
    // the classic robot's row first.
    for (const auto& [type, row] : RobotTypeDictionary::all())
        if (row.identifier() == identifier) return &row;
    return nullptr;
}

std::optional<QImage> RobotModel::contentDetailsRobotImageForInterfaceStyle(InterfaceStyle style) const {
    const RobotTypeDictionary* row = robotInfoDict();
    const std::optional<ResourceBundle> bundle = ResourceBundle::nativeResourceBundle();
    if (!row || !bundle) return std::nullopt;
    const QString suffix = style == InterfaceStyle::Dark ? QStringLiteral("White") : QStringLiteral("Black");
    return bundledPicture(*bundle, row->imageName() + suffix);
}

}  // namespace kuldar
