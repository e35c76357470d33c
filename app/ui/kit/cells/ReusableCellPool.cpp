/*
 * Hands out kept cells before making new ones. A new cell gets its identifier as a dynamic
 * property, and recycle reads it back to choose the list that dequeue later takes from.
 */
#include "app/ui/kit/cells/ReusableCellPool.h"

#include "app/ui/kit/cells/ReusableCell.h"

namespace kuldar {

namespace {
const char* const reuseIdentifierProperty = "kuldar.reuseIdentifier";
}  // namespace

void ReusableCellPool::registerFactory(const QString& identifier, Factory factory) {
    factories_.insert(identifier, std::move(factory));
}

ReusableCell* ReusableCellPool::dequeue(const QString& identifier, QWidget* owner, QObject* filter) {
    QList<QPointer<ReusableCell>>& kept = kept_[identifier];
    // The pointers are guarded, so a cell deleted while it was kept reads as null and is skipped.
    // A reused cell still has the parent and filter from its making.
    while (!kept.isEmpty()) {
        if (ReusableCell* cell = kept.takeFirst()) return cell;
    }
    const Factory factory = factories_.value(identifier);
    if (!factory) {
        qWarning("No cell is registered under \"%s\"", qPrintable(identifier));
        return nullptr;
    }
    ReusableCell* cell = factory();
    if (!cell) return nullptr;
    cell->setProperty(reuseIdentifierProperty, identifier);
    cell->setParent(owner);
    cell->installEventFilter(filter);
    return cell;
}

void ReusableCellPool::recycle(ReusableCell* cell) {
    if (!cell) return;
    cell->hide();
    kept_[cell->property(reuseIdentifierProperty).toString()].append(cell);
}

}  // namespace kuldar
