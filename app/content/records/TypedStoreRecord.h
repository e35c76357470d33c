#pragma once

#include "app/platform/store/StoreRecord.h"

#include <QDateTime>

#include <optional>

namespace kuldar {

// A stored record with typed reads and writes of its fields, for the record classes' accessors.
// Writes to a held record belong inside a write transaction of its store.
class TypedStoreRecord : public StoreRecord {
public:
    using StoreRecord::StoreRecord;

protected:
    std::optional<QString> textValue(const QString& name) const;
    void setTextValue(const QString& name, const std::optional<QString>& text);
    qint64 integerValue(const QString& name) const { return value(name).toLongLong(); }
    std::optional<qint64> optionalIntegerValue(const QString& name) const;
    bool booleanValue(const QString& name) const { return value(name).toBool(); }
    std::optional<QDateTime> dateValue(const QString& name) const;
    void setDateValue(const QString& name, const std::optional<QDateTime>& date);

    template <class T>
    std::shared_ptr<T> linkedAs(const QString& name) const {
        return std::dynamic_pointer_cast<T>(link(name));
    }
    template <class T>
    QList<std::shared_ptr<T>> listedAs(const QString& name) const {
        QList<std::shared_ptr<T>> found;
        for (const RecordPtr& record : list(name))
            if (auto typed = std::dynamic_pointer_cast<T>(record)) found.append(typed);
        return found;
    }
    template <class T>
    void setListOf(const QString& name, const QList<std::shared_ptr<T>>& records) {
        setList(name, QList<RecordPtr>(records.begin(), records.end()));
    }
};

}  // namespace kuldar
