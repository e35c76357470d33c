/*
 * Keeps a model's scalar properties and its nested models in two separate maps, both keyed by
 * property name. Code that fills the model uses the public overrides, while subclasses read
 * through the protected typed accessors. Since the maps are independent, setting a name in one
 * leaves the same name in the other untouched.
 */
#pragma once

#include "app/platform/json/JsonModel.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace kuldar {

// A plain in-memory model read from JSON: its properties are kept by name, and subclasses give
// them typed accessors (text("question"), objects<ImageModel>("images")). Copies share nested models.
class JsonObject : public JsonModel {
public:
    void setJsonValue(const QString& property, const QVariant& value) override;
    QVariant jsonValue(const QString& property) const override { return values_.value(property); }
    void setJsonObjects(const QString& property, const QList<JsonModelPtr>& objects) override;
    QList<JsonModelPtr> jsonObjects(const QString& property) const override { return objects_.value(property); }

protected:
    std::optional<QString> text(const QString& property) const;
    std::optional<qint64> integer(const QString& property) const;
    std::optional<double> number(const QString& property) const;
    // Unlike the optional readers, this cannot tell a missing property from a false one: both give
    // false.
    bool boolean(const QString& property) const { return values_.value(property).toBool(); }
    std::optional<QDateTime> date(const QString& property) const;
    QStringList texts(const QString& property) const { return values_.value(property).toStringList(); }

    template <class T>
    std::shared_ptr<T> object(const QString& property) const {
        // Takes the first model of the list and ignores the others. The result is null both when
        // there is none and when the first is not a T.
        const QList<JsonModelPtr> found = objects_.value(property);
        return found.isEmpty() ? nullptr : std::dynamic_pointer_cast<T>(found.first());
    }
    template <class T>
    QList<std::shared_ptr<T>> objects(const QString& property) const {
        // Models that are not a T are left out, so the result can be shorter than the stored list
        // and its indexes need not match those of jsonObjects().
        QList<std::shared_ptr<T>> found;
        for (const JsonModelPtr& model : objects_.value(property))
            if (auto typed = std::dynamic_pointer_cast<T>(model)) found.append(typed);
        return found;
    }

    void setOptional(const QString& property, const std::optional<QString>& value);

private:
    QVariantMap values_;
    // Holds no empty lists, because setJsonObjects removes the entry instead; a lookup of a
    // missing name gives an empty list as well.
    QHash<QString, QList<JsonModelPtr>> objects_;
};

}  // namespace kuldar
