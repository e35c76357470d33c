#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace kuldar {

struct JsonClass;
class JsonModel;
using JsonModelPtr = std::shared_ptr<JsonModel>;

// What the JSON mapper reads into and writes from: an object of a class described by a
// JsonClass, whose properties are set and read by name. Plain values travel as QVariant (a text,
// a whole number as qlonglong, a double, a bool, a QDateTime, a QStringList or a raw QJsonValue;
// none is an invalid QVariant); nested objects as lists of models (a single object is a list of
// at most one).
class JsonModel {
public:
    virtual ~JsonModel() = default;

    virtual const JsonClass& jsonClass() const = 0;

    virtual void setJsonValue(const QString& property, const QVariant& value) = 0;
    virtual QVariant jsonValue(const QString& property) const = 0;
    virtual void setJsonObjects(const QString& property, const QList<JsonModelPtr>& objects) = 0;
    virtual QList<JsonModelPtr> jsonObjects(const QString& property) const = 0;
};

}  // namespace kuldar
