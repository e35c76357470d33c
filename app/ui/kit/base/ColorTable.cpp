/*
 * Parses a JSON file of named light and dark colour pairs and keeps one such table for the whole
 * process. A table is built separately and becomes current only when it is installed, so a file
 * that fails to parse leaves the current one untouched. Until the first install, lookups run
 * against an empty table and find nothing.
 */
#include "app/ui/kit/base/ColorTable.h"

#include "app/platform/Error.h"
#include "app/platform/JsonFile.h"

#include <QJsonObject>

namespace kuldar {

namespace {

Error malformed(const QString& path, const QString& why) { return JsonFile::malformed(path, QStringLiteral("colour table"), 3, why); }

// Only the "#" forms: a bare word such as "red" would be a named colour of Qt's own, not ours.
std::optional<QColor> readColor(const QJsonValue& value) {
    // A value that is not a JSON string becomes empty text here and fails the "#" test below.
    const QString text = value.toString();
    // Qt would also read "#RGB" and longer forms; only 7 characters ("#0085CA") or 9 (with alpha
    // in front) pass.
    if (!text.startsWith(QLatin1Char('#')) || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    const QColor color = QColor::fromString(text);
    if (!color.isValid()) return std::nullopt;
    return color;
}

ColorTable& current() {
    static ColorTable table;
    return table;
}

}  // namespace

ColorTable ColorTable::fromFile(const QString& path) {
    ColorTable table;
    const QJsonObject object = JsonFile::readObject(path, QStringLiteral("colour table"), 3);
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        const QJsonObject pair = entry.value().toObject();
        const std::optional<QColor> light = readColor(pair.value(QLatin1String("light")));
        const std::optional<QColor> dark = readColor(pair.value(QLatin1String("dark")));
        if (!light || !dark)
            throw malformed(path, QStringLiteral("the colour \"%1\" needs a \"light\" and a \"dark\" value such as \"#0085CA\"")
                                      .arg(entry.key()));
        table.entries_.insert(entry.key(), Pair{*light, *dark});
    }
    return table;
}

std::optional<QColor> ColorTable::color(const QString& name, InterfaceStyle style) const {
    const auto found = entries_.constFind(name);
    if (found == entries_.constEnd()) return std::nullopt;
    return style == InterfaceStyle::Dark ? found->dark : found->light;
}

const ColorTable& ColorTable::shared() { return current(); }

// Assigns into the one static object, so a reference obtained earlier from shared() sees the new
// entries.
void ColorTable::install(ColorTable table) { current() = std::move(table); }

}  // namespace kuldar
