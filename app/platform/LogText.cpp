/*
 * Turns dictionaries and errors into one line of text, replacing byte arrays at any depth of
 * nested maps and lists before JSON is made.
 */
#include "app/platform/LogText.h"

#include "app/platform/Error.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar {

namespace {

// Rebuilds maps and lists from their values up: {"a": [16 bytes of data]} becomes {"a": ["<16
// bytes>"]}. Other types pass unchanged.
QVariant withoutBytes(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QByteArray: return QStringLiteral("<%1 bytes>").arg(value.toByteArray().size());
    case QMetaType::QVariantMap: {
        QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) *it = withoutBytes(*it);
        return map;
    }
    case QMetaType::QVariantList: {
        QVariantList list = value.toList();
        for (QVariant& item : list) item = withoutBytes(item);
        return list;
    }
    default: return value;
    }
}

}  // namespace

QString LogText::describe(const QVariantMap& map) {
    // The replacement must come first, as the JSON conversion would write a byte array's content
    // as text.
    const QJsonObject object = QJsonObject::fromVariantMap(withoutBytes(map).toMap());
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString LogText::describe(const std::optional<Error>& error) {
    if (!error) return QStringLiteral("none");
    return QStringLiteral("domain=%1 code=%2 userInfo=%3").arg(error->domain(), QString::number(error->code()), describe(error->userInfo()));
}

}  // namespace kuldar
