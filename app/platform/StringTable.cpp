/*
 * Loads translations from a JSON object and looks them up by their English text. The table is
 * filled completely before fromFile() returns it, so one bad entry rejects the whole file and no
 * half-read table gets out.
 */
#include "app/platform/StringTable.h"

#include "app/platform/Error.h"
#include "app/platform/JsonFile.h"
#include "app/platform/Resources.h"

namespace kuldar {

namespace {
const QString what = QStringLiteral("string table");
constexpr int malformedCode = 2;
}  // namespace

StringTable StringTable::fromFile(const QString& path) {
    StringTable table;
    const QJsonObject object = JsonFile::readObject(path, what, malformedCode);
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        if (!entry.value().isString())
            throw JsonFile::malformed(path, what, malformedCode, QStringLiteral("the entry \"%1\" is not a text").arg(entry.key()));
        table.entries_.insert(entry.key(), entry.value().toString());
    }
    return table;
}

// An empty translation counts as missing, so the English text shows instead of nothing.
QString StringTable::lookup(const QString& english) const {
    // value() gives an empty string for a missing key, so the one test below covers both missing
    // and empty translations.
    const QString translation = entries_.value(english);
    return translation.isEmpty() ? english : translation;
}

QString localized(const QString& english) { return Resources::strings().lookup(english); }

}  // namespace kuldar
