/*
 * Sorts one category's loaded activities into sections by matching their tag names against
 * sub-category titles. Loading and paging are passed to the shared activity manager under the
 * category's list key, and the loaded list is read back under the same key. Cells are loading
 * cards until reloadFeedWithError marks the loading as finished; from then on each section gets
 * one row configured with its matching activities. The same call then informs the two completion
 * listeners.
 */
#include "app/browse/home/ActivityPremiumDataSource.h"

#include "app/browse/home/ActivityPremiumCollectionViewCell.h"
#include "app/browse/home/ActivityPremiumHeaderReusableView.h"
#include "app/browse/home/NestedRowCards.h"
#include "app/content/ActivityManager.h"

namespace kuldar {

namespace {

// Case and accents folded away, as a search that ignores both compares.
QString folded(const QString& text) {
    // Form D splits an accented letter into its base and a combining mark, which the loop then
    // drops: "É" becomes "E" plus an accent, and ends as "e".
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString kept;
    kept.reserve(decomposed.size());
    for (const QChar character : decomposed)
        if (character.category() != QChar::Mark_NonSpacing) kept.append(character);
    return kept.toCaseFolded();
}

}  // namespace

ActivityPremiumDataSource::ActivityPremiumDataSource(CollectionView* collectionView, const FilterModel& filter,
                                                     const CorvaneCategoryModel& category, QObject* parent)
    : ActivityContentCollectionDataSource(collectionView, filter, parent), category_(category) {
    setHasFinishedLoading(false);
}

QString ActivityPremiumDataSource::listKey() const { return QStringLiteral("Corvane:") + category_.slug; }

NestedModel ActivityPremiumDataSource::nestedModel() { return NestedModel::create(NestedModelType::premiumActivities, this); }

bool ActivityPremiumDataSource::hasTagNamed(const ActivityModel& activity, const QString& title) {
    const QString wanted = folded(title);
    // The tag has to contain the title, not the reverse: the title "Energie" matches the tag
    // "Énergies vertes", but "Énergies vertes" as a title does not match the tag "Energie". A
    // missing tag name counts as empty text.
    for (const std::shared_ptr<TagModelV2>& tag : activity.tags())
        if (tag && folded(tag->name().value_or(QString())).contains(wanted)) return true;
    return false;
}

QList<ActivityModelPtr> ActivityPremiumDataSource::activitiesForSection(int section) const {
    if (section < 0 || section >= category_.subcategories.size()) return {};
    const QString& title = category_.subcategories.at(section).title;
    QList<ActivityModelPtr> found;
    // One activity can land in several sections when its tags match several titles.
    for (const ActivityModelPtr& activity : activities)
        if (activity && hasTagNamed(*activity, title)) found.append(activity);
    return found;
}

bool ActivityPremiumDataSource::hasMoreActivities() const { return ActivityManager::sharedInstance().hasMorePremiumActivities(listKey()); }

QFuture<void> ActivityPremiumDataSource::loadActivitiesWithFilter(FilterModel* filter, bool forceLoad) {
    return ActivityManager::sharedInstance().loadPremiumActivitiesWithFilter(filter, forceLoad, listKey());
}

QList<ActivityModelPtr> ActivityPremiumDataSource::loadedActivities() const {
    return ActivityManager::sharedInstance().premiumActivities(listKey());
}

// A failed load ends the loading too, so the rows show what the manager holds; its owner hears
// the error.
void ActivityPremiumDataSource::reloadFeedWithError(const std::optional<Error>& error) {
    ActivityContentCollectionDataSource::reloadFeedWithError(error);
    // Set before the listeners run, so a grid they reload asks for activity rows and no longer for
    // loading cards.
    setHasFinishedLoading(true);
    if (reloadingCompletion_) reloadingCompletion_(error);
    if (finishedReloading()) finishedReloading()();
}

int ActivityPremiumDataSource::numberOfSectionsInCollectionView(CollectionView&) { return int(category_.subcategories.size()); }

// A sub-category without matches still has its one row, with an empty pager.
int ActivityPremiumDataSource::numberOfItemsInSection(CollectionView&, int) { return 1; }

CollectionViewCell* ActivityPremiumDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    if (!hasFinishedLoading()) return NestedRowCards::loadingCard(collectionView, indexPath);
    auto* row = qobject_cast<ActivityPremiumCollectionViewCell*>(collectionView.dequeueReusableCell(rowIdentifier, indexPath));
    // The section number doubles as the item index, so button colours alternate from section to
    // section.
    if (row) row->configureWithActivities(activitiesForSection(indexPath.section), nestedModel(), indexPath.section);
    return row;
}

ReusableCell* ActivityPremiumDataSource::viewForSupplementaryElementOfKind(CollectionView& collectionView, const QString& kind,
                                                                          const IndexPath& indexPath) {
    auto* header = qobject_cast<ActivityPremiumHeaderReusableView*>(
        collectionView.dequeueReusableSupplementaryView(kind, headerIdentifier, indexPath));
    if (header && indexPath.section >= 0 && indexPath.section < category_.subcategories.size())
        header->titleLabel()->setText(category_.subcategories.at(indexPath.section).title);
    return header;
}

}  // namespace kuldar
