#pragma once

#include "app/content/records/TypedStoreRecord.h"
#include "app/platform/json/JsonModel.h"

#include <QHash>
#include <QVariantMap>

namespace kuldar {

// A stored record that is also read from the content service's JSON. The mapper's properties that
// the schema stores go to the record's fields (objects to its links and lists); the others (the
// class's ignored fields, such as a program's image sets) are kept on this object only, in memory,
// and are gone when the record object is.
class JsonStoreRecord : public TypedStoreRecord, public JsonModel {
public:
    using TypedStoreRecord::TypedStoreRecord;

    void setJsonValue(const QString& property, const QVariant& value) override;
    QVariant jsonValue(const QString& property) const override;
    void setJsonObjects(const QString& property, const QList<JsonModelPtr>& objects) override;
    QList<JsonModelPtr> jsonObjects(const QString& property) const override;

protected:
    template <class T>
    QList<std::shared_ptr<T>> memoryObjects(const QString& name) const {
        QList<std::shared_ptr<T>> found;
        for (const JsonModelPtr& model : memoryObjects_.value(name))
            if (auto typed = std::dynamic_pointer_cast<T>(model)) found.append(typed);
        return found;
    }
    template <class T>
    void setMemoryObjects(const QString& name, const QList<std::shared_ptr<T>>& objects) {
        setJsonObjects(name, QList<JsonModelPtr>(objects.begin(), objects.end()));
    }
    std::optional<QString> memoryText(const QString& name) const;

private:
    QVariantMap memoryValues_;
    QHash<QString, QList<JsonModelPtr>> memoryObjects_;
};

}  // namespace kuldar
