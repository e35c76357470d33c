#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace kuldar {

// The nested parts of the cloud configuration document. Each is mapped from its JSON object by
// key; unknown keys are ignored, and a key that is missing or holds another type leaves its
// field at zero or empty.

// The newest build of the application: its build number and its display version.
struct AppVersionModel {
    qint64 code = 0;  // "code", a number (a text of digits is read too)
    QString name;     // "name"

    static AppVersionModel fromJson(const QJsonObject& object);
    friend bool operator==(const AppVersionModel&, const AppVersionModel&) = default;
};

struct VersionModel {
    std::optional<AppVersionModel> ios;  // "ios"

    static VersionModel fromJson(const QJsonObject& object);
    friend bool operator==(const VersionModel&, const VersionModel&) = default;
};

// The service platform: its API version, a dotted version such as "2.0.0".
struct PlatformModel {
    QString apiVersion;  // "api_version"

    static PlatformModel fromJson(const QJsonObject& object);
    friend bool operator==(const PlatformModel&, const PlatformModel&) = default;
};

struct CorvaneSubcategoryModel {
    QString identifier;  // "id"
    QString title;
    QString slug;

    static CorvaneSubcategoryModel fromJson(const QJsonObject& object);
    friend bool operator==(const CorvaneSubcategoryModel&, const CorvaneSubcategoryModel&) = default;
};

// A curriculum category of the home page.
struct CorvaneCategoryModel {
    QString identifier;  // "id"
    QString title;
    QString slug;
    QList<CorvaneSubcategoryModel> subcategories;

    static CorvaneCategoryModel fromJson(const QJsonObject& object);
    friend bool operator==(const CorvaneCategoryModel&, const CorvaneCategoryModel&) = default;
};

}  // namespace kuldar
