#include "app/platform/StringTable.h"

#include "app/platform/Error.h"
#include "app/platform/Resources.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar {

namespace {
Error malformed(const QString& path, const QString& why) {
    return Error(QStringLiteral("Resources"), 2, QStringLiteral("The string table %1 could not be read: %2").arg(path, why));
}
}  // namespace

StringTable StringTable::fromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw malformed(path, file.errorString());
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw malformed(path, QStringLiteral("%1 at offset %2").arg(parseError.errorString()).arg(parseError.offset));
    if (!document.isObject()) throw malformed(path, QStringLiteral("it is not a JSON object"));
    StringTable table;
    const QJsonObject object = document.object();
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        if (!entry.value().isString())
            throw malformed(path, QStringLiteral("the entry \"%1\" is not a text").arg(entry.key()));
        table.entries_.insert(entry.key(), entry.value().toString());
    }
    return table;
}

// An empty translation counts as missing, so the English text shows instead of nothing.
QString StringTable::lookup(const QString& english) const {
    const QString translation = entries_.value(english);
    return translation.isEmpty() ? english : translation;
}

QString localized(const QString& english) { return Resources::strings().lookup(english); }

}  // namespace kuldar
