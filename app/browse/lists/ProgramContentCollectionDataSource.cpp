/*
 * Holds what program lists have in common: the filter bar's state, the lookup from index path to
 * program, and the store query. Subclasses fill `programs`, and the lookup and item count read
 * from it. The query is built by selection() as text plus arguments, and programsOf() turns its
 * results into the list.
 */
#include "app/browse/lists/ProgramContentCollectionDataSource.h"

#include "app/browse/filters/FilterReusableView.h"
#include "app/browse/lists/ContentCollectionViewCell.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/foundation/util/StoreHelpers.h"

namespace kuldar {

ProgramContentCollectionDataSource::ProgramContentCollectionDataSource(CollectionView* collectionView,
                                                                       const std::optional<FilterModel>& filter, QObject* parent)
    : ContentCollectionDataSource(collectionView, parent) {
    noResultsTitle = noProgramsTitle;
    if (collectionView) collectionView->registerClass<ContentCollectionViewCell>(ContentCollectionViewCell::reuseIdentifier);
    // Without a filter the bar settings stay as the base class left them until
    // setupWithFilterModel is called.
    if (filter) setupWithFilterModel(*filter);
}

void ProgramContentCollectionDataSource::setupWithFilterModel(const FilterModel& filter) {
    needFilter = true;
    showNoInternet = true;
    selectedSortName = getSortNameFromFilter(&filter).value_or(QString());
    filterCount = getfilterCountFromFilter(&filter);
    noResultsTitle = noProgramsTitle;
}

QVariant ProgramContentCollectionDataSource::itemAtIndexPath(const IndexPath& indexPath) const {
    const ProgramModelPtr program = programAtIndexPath(indexPath);
    return program ? QVariant::fromValue(program) : QVariant();
}

ProgramModelPtr ProgramContentCollectionDataSource::programAtIndexPath(const IndexPath& indexPath) const {
    // While the loading or empty section shows, rows do not stand for programs, so even a row
    // number within range gives null.
    if (showLoadingSection || showEmptySection || indexPath.section != contentSection) return nullptr;
    if (indexPath.row < 0 || indexPath.row >= programs.size()) return nullptr;
    return programs.at(indexPath.row);
}

// Only updates the sort name and count for the bar; a subclass calls this first and then starts
// the load itself.
void ProgramContentCollectionDataSource::loadNextPageWithOrder(const FilterModel& filter) {
    selectedSortName = getSortNameFromFilter(&filter).value_or(QString());
    filterCount = getfilterCountFromFilter(&filter);
}

CollectionViewCell* ProgramContentCollectionDataSource::cellForItemAtIndexPath(CollectionView& collectionView,
                                                                               const IndexPath& indexPath) {
    CollectionViewCell* cell = ContentCollectionDataSource::cellForItemAtIndexPath(collectionView, indexPath);
    // The cast gives null for a null cell or another kind of cell, which then passes through
    // unchanged.
    if (auto* bar = dynamic_cast<FilterReusableView*>(cell)) bar->hideActivityCodeButton(true);
    return cell;
}

ProgramContentCollectionDataSource::Selection ProgramContentCollectionDataSource::selection(const FilterModel* filter,
                                                                                           const QStringList& textFields,
                                                                                           bool robotListed) {
    // Each placeholder is bound by position, so every clause must append its arguments in the
    // order in which its placeholders appear.
    Selection made{QStringLiteral("databaseStatus != %@"), {qint64(ProgramDatabaseStatus::Deleted)}};
    if (!filter) return made;
    if (filter->programType && !filter->programType->isEmpty()) {
        made.predicate += QStringLiteral(" AND programType == %@");
        made.arguments.append(*filter->programType);
    }
    // An empty field list skips the clause, as it would otherwise leave an empty pair of brackets
    // in the predicate.
    if (filter->keyword && !filter->keyword->isEmpty() && !textFields.isEmpty()) {
        QStringList anyField;
        for (const QString& field : textFields) {
            anyField.append(field + QStringLiteral(" CONTAINS[c] %@"));
            // The keyword is bound once per field: with title and ownerName it is appended twice,
            // for "(title CONTAINS[c] %@ OR ownerName CONTAINS[c] %@)". The brackets keep the OR
            // from splitting the AND conditions around it.
            made.arguments.append(*filter->keyword);
        }
        made.predicate += QStringLiteral(" AND (") + anyField.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    if (robotListed && filter->robotSelected) {
        made.predicate += QStringLiteral(" AND ANY robots.identifier == %@");
        made.arguments.append(*filter->robotSelected);
    }
    return made;
}

QList<ProgramModelPtr> ProgramContentCollectionDataSource::programsOf(const StoreResults& results) {
    QList<ProgramModelPtr> found;
    for (const RecordPtr& record : StoreHelpers::programsFromResults(results))
        if (auto program = std::dynamic_pointer_cast<ProgramModel>(record)) found.append(program);
    return found;
}

}  // namespace kuldar
