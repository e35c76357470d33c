#pragma once

#include "app/platform/store/CollectionChange.h"
#include "app/platform/store/NotificationToken.h"
#include "app/platform/store/RecordResults.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace kuldar {

struct RecordData;

class ObjectStore;

struct SortDescriptor {
    QString property;
    bool ascending = true;
};

// The records of one class that a query of the object store finds, in its order (the sort
// fields, then the order the records were added). Results follow the store: after any change,
// also inside the write transaction that made it, they answer the records as they now stand.
// Results of a store that was closed are empty. Used on the store's thread only.
class StoreResults : public RecordResults {
public:
    using Observer = std::function<void(const StoreResults& results, const std::optional<CollectionChange>& change)>;

    StoreResults() = default;

    qsizetype count() const override;
    RecordPtr at(qsizetype index) const override;
    bool isEmpty() const { return count() == 0; }
    const QString& className() const { return query_ ? query_->className : emptyName(); }

    // These results narrowed by a condition (StorePredicate's form), and re-ordered; both throw
    // Error for a text that does not fit the class.
    StoreResults where(const QString& predicate, const QVariantList& arguments = {}) const;
    StoreResults sorted(const QList<SortDescriptor>& fields) const;

    // Live results: the observer is first called on a later turn of the main queue with the
    // results and no change, then after each commit that changes them, with the change. The
    // token ends it; a cancelled transaction delivers nothing.
    NotificationToken observe(Observer observer) const;

    // The rows found, in order.
    QList<qint64> rowIds() const;

private:
    friend class ObjectStore;
    struct Query {
        QPointer<ObjectStore> store;
        QString className;
        QStringList conditions;
        QVariantList values;
        QList<SortDescriptor> sort;
    };
    struct Found {
        quint64 generation = 0;
        bool valid = false;
        QList<qint64> rows;
        // Rows read ahead in batches (with what they link and list), kept while these rows stand.
        QList<std::shared_ptr<RecordData>> readAhead;
    };

    explicit StoreResults(std::shared_ptr<const Query> query);
    const QList<qint64>& rows() const;
    static const QString& emptyName();

    std::shared_ptr<const Query> query_;
    std::shared_ptr<Found> found_ = std::make_shared<Found>();
};

}  // namespace kuldar
