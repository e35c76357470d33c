#pragma once

#include "app/platform/json/JsonClass.h"
#include "app/platform/json/JsonObject.h"

#include <QJsonObject>

#include <optional>

namespace kuldar {

// A program's text in each canvas form. Texts arrive with their line breaks and tabs written as
// the two characters backslash-n and backslash-t; every setter (and so every read from JSON)
// turns them into the real characters.
class ProgramVersions : public JsonObject {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<ProgramVersions> fromJson(const QJsonObject& object);

    // Backslash-n becomes a line break, then backslash-t a tab.
    static QString cleanDataString(const QString& text);

    void setJsonValue(const QString& property, const QVariant& value) override;

    std::optional<QString> draw() const { return text(QStringLiteral("draw")); }
    void setDraw(const std::optional<QString>& value) { setOptional(QStringLiteral("draw"), value); }
    std::optional<QString> text() const { return text(QStringLiteral("text")); }
    void setText(const std::optional<QString>& value) { setOptional(QStringLiteral("text"), value); }
    std::optional<QString> block() const { return text(QStringLiteral("block")); }
    void setBlock(const std::optional<QString>& value) { setOptional(QStringLiteral("block"), value); }

protected:
    using JsonObject::text;
};

}  // namespace kuldar
