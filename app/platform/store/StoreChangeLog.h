#pragma once

#include "app/platform/store/StoreChanges.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

namespace kuldar {

// The rows a write transaction touched, by class and row number, folded as they happen: an insert
// then a change stays an insert; an insert then a delete leaves nothing.
class StoreChangeLog {
public:
    enum class State { Inserted, Modified, Deleted };
    struct Row {
        State state = State::Modified;
        QVariant key;
        QSet<QString> properties;  // the properties changed, for a modified row
    };
    using ClassRows = QHash<qint64, Row>;

    void inserted(const QString& className, qint64 rowId, const QVariant& key);
    void modified(const QString& className, qint64 rowId, const QVariant& key, const QString& property);
    void deleted(const QString& className, qint64 rowId, const QVariant& key);

    bool isEmpty() const { return classes_.isEmpty(); }
    bool touches(const QString& className) const { return classes_.contains(className); }
    ClassRows rows(const QString& className) const { return classes_.value(className); }
    // The public form, each list in row order.
    StoreChanges changes() const;

private:
    QHash<QString, ClassRows> classes_;
};

}  // namespace kuldar
