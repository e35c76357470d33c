/*
 * Parses the text as JSON and hands on its top-level array or object; malformed or empty text
 * yields a null document, hence none.
 */
#include "app/program/runtime/MatrixAnimationLibrary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar {

std::optional<QJsonValue> MatrixAnimationLibrary::forPage(const QString& text) {
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (document.isArray()) return QJsonValue(document.array());
    if (document.isObject()) return QJsonValue(document.object());
    return std::nullopt;
}

}  // namespace kuldar
