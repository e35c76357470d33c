#include "app/program/runtime/MatrixAnimationLibrary.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar {

std::optional<QJsonValue> MatrixAnimationLibrary::forPage(const QString& text) {
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (document.isArray()) return QJsonValue(document.array());
    if (document.isObject()) return QJsonValue(document.object());
    return std::nullopt;
}

QJsonArray MatrixAnimationLibrary::animationsOf(const QJsonValue& library) {
    const QJsonArray list = library.isArray() ? library.toArray() : library.toObject().value(QLatin1String("animations")).toArray();
    QJsonArray animations;
    for (const QJsonValue& entry : list)
        if (entry.isObject()) animations.append(entry);
    return animations;
}

}  // namespace kuldar
