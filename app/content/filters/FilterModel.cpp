/*
 * Builds the options model of each content list: the sorts it offers, the sort selected at first
 * and, for some activity lists, the dropdowns. Most builders start from a shared one and then
 * change its flags, selection or dropdowns, so a change to loadDefaultFilter or
 * initDefaultActivityFilterForVersion reaches several lists. The selection is a separate model
 * with a single sort. Dropdowns are taken from the shared FilterManager at the moment of building,
 * so catalogues that load later do not appear in a model already made.
 */
#include "app/content/filters/FilterModel.h"

#include "app/content/filters/FilterManager.h"
#include "app/foundation/core/Profile.h"
#include "app/foundation/core/SignedInUserSource.h"
#include "app/platform/StringTable.h"

namespace kuldar {

namespace {

// The label is localized when the sort is built; the key stays as given, since it is what the
// query uses.
SortByModel sort(const char* displayName, const QString& key) { return SortByModel(key, localized(QString::fromLatin1(displayName))); }

std::shared_ptr<FilterModel> choiceOf(const SortByModel& sortBy) {
    auto choice = std::make_shared<FilterModel>();
    choice->sortByArray = {sortBy};
    return choice;
}

// False when nobody is signed in, as well as for a profile without a class.
bool hasStudentClass() {
    const Profile* user = SignedInUserSource::shared().currentProfile();
    return user && user->studentClass().has_value();
}

QList<SortByModel> challengeSorts() {
    // The keys are fixed, not positions: without a class the menu holds "1" and "3", and Complete
    // is still "3".
    QList<SortByModel> sorts{sort("In Progress", QStringLiteral("1"))};
    if (hasStudentClass()) sorts.append(sort("In Review", QStringLiteral("2")));
    sorts.append(sort("Complete", QStringLiteral("3")));
    return sorts;
}

}  // namespace

FilterModel FilterModel::initWithFilterModel(const FilterModel* source) {
    FilterModel copy;
    if (!source) return copy;
    copy.sortByArray = source->sortByArray;
    // Copied choices share their texts with the source, so they still compare equal to the values
    // the dropdowns offer. Setting a text on one therefore changes the other too.
    copy.filterByArray = source->filterByArray;
    copy.robotSelected = source->robotSelected;
    if (source->programType && !source->programType->isEmpty()) copy.programType = source->programType;
    copy.programTypeFilterAvailable = source->programTypeFilterAvailable;
    return copy;
}

QList<SortByModel> FilterModel::laodDefaultSortModel() {
    return {sort("Date Newest", QStringLiteral("modified_date_recent")), sort("Date Oldest", QStringLiteral("modified_date_oldest"))};
}

FilterModel& FilterModel::initiateDefault(FilterModel& model) {
    // A new object replaces the old selection, so whoever still holds the old one sees no change.
    // The sorts on offer are not touched.
    model.selectedFilter = choiceOf(sort("Date Newest", QStringLiteral("modified_date_recent")));
    return model;
}

FilterModel& FilterModel::initiateFeaturedDefault(FilterModel& model) {
    model.selectedFilter = choiceOf(sort("Featured", QStringLiteral("featured")));
    return model;
}

FilterModel FilterModel::loadDefaultFilter() {
    FilterModel model;
    model.sortByArray = laodDefaultSortModel();
    model.sortByArray.append(sort("Featured", QStringLiteral("featured")));
    // The reference returned points at the local model; returning by value copies it before the
    // local goes away.
    return initiateDefault(model);
}

FilterModel FilterModel::initKuldarFilter() {
    FilterModel model = loadDefaultFilter();
    model.programTypeFilterAvailable = true;
    // Replaces the Date Newest selection that loadDefaultFilter made.
    return initiateFeaturedDefault(model);
}

FilterModel FilterModel::initFeaturedKuldarFilter() {
    FilterModel model = initKuldarFilter();
    model.filterByArray.clear();
    return model;
}

FilterModel FilterModel::initMyProgramsFilter() {
    FilterModel model;
    model.sortByArray = laodDefaultSortModel();
    model.programTypeFilterAvailable = true;
    model.virtualEnv = true;
    return initiateDefault(model);
}

FilterModel FilterModel::initMyChallengesFilter() {
    FilterModel model;
    model.sortByArray = challengeSorts();
    model.selectedFilter = choiceOf(sort("In Progress", QStringLiteral("1")));
    return model;
}

FilterModel FilterModel::initContinueChallengesFilter() {
    FilterModel model = initMyChallengesFilter();
    model.filterByArray.clear();
    return model;
}

// The version picks the sort keys and the data type picks the menu. Version 2 with type 0 offers
// Featured, modified_desc and modified_asc and selects Featured; version 1 with type 1 offers
// date_desc and date_asc and selects date_desc.
FilterModel FilterModel::initDefaultActivityFilterForVersion(int version, int dataType) {
    const bool first = version < 2;
    const bool community = dataType == 1;
    FilterModel model;
    model.setVersion(version);
    const SortByModel featured = sort("Featured", first ? QStringLiteral("default") : QString(""));
    const SortByModel newest = sort("Date Newest", first ? QStringLiteral("date_desc") : QStringLiteral("modified_desc"));
    if (!community) model.sortByArray.append(featured);
    model.sortByArray.append(newest);
    model.sortByArray.append(sort("Date Oldest", first ? QStringLiteral("date_asc") : QStringLiteral("modified_asc")));
    model.filterByArray.clear();
    model.selectedFilter = choiceOf(community ? newest : featured);
    return model;
}

FilterModel FilterModel::initKuldarActivitiesFilter() {
    FilterModel model = initDefaultActivityFilterForVersion(2, 0);
    return addAdditionalActivityFilters(model);
}

FilterModel FilterModel::initFeaturedKuldarActivitiesFilter() { return initDefaultActivityFilterForVersion(2, 0); }

FilterModel FilterModel::initCommunityActivitiesFilter() {
    FilterModel model = initDefaultActivityFilterForVersion(2, 1);
    return addAdditionalActivityFilters(model);
}

FilterModel FilterModel::initPremiumActivitiesFilterWithCategory(const QString& category) {
    FilterModel model = initDefaultActivityFilterForVersion(1, 0);
    // Kept on the model only: ActivityQueryParameters does not put the category into the query.
    model.category = category;
    return model;
}

FilterModel& FilterModel::addAdditionalActivityFilters(FilterModel& model) {
    // Cleared first, so calling this again on the same model rebuilds the dropdowns instead of
    // doubling them.
    model.dropdownFilters.clear();
    const FilterManager& manager = FilterManager::sharedInstance();
    const std::shared_ptr<GradeLevelsFilterOptionsModel>& grades = manager.gradeLevels();
    const QStringList names = grades ? grades->displayNames() : QStringList();
    if (!names.isEmpty()) {
        QList<FilterByModel> values;
        // Names carry no numbers of their own, so each grade is the minimum plus its position. In
        // the default scale, which starts at 1, "Pre-K" becomes "1", "K" becomes "2" and "12+", at
        // position 14, becomes "15".
        const qint64 minimum = grades->minValue().value_or(0);
        for (qsizetype position = 0; position < names.size(); ++position)
            values.append(FilterByModel(names.at(position), QStringLiteral("absolute_grade"), QString::number(minimum + position)));
        model.dropdownFilters.append(FilterDropdownModel::initWithDisplayName(localized(QStringLiteral("Grade Level")), values));
    }
    if (!manager.jurisdictions().isEmpty()) {
        // A jurisdiction without a number is offered with the value "0", so its choice always adds
        // the parameter.
        QList<FilterByModel> values;
        for (const auto& jurisdiction : manager.jurisdictions())
            values.append(FilterByModel(jurisdiction->displayName(), QStringLiteral("quev_standard_jurisdiction"),
                                        QString::number(jurisdiction->value().value_or(0))));
        model.dropdownFilters.append(FilterDropdownModel::initWithDisplayName(localized(QStringLiteral("QUEV Standards")), values));
    }
    if (!manager.tags().isEmpty()) {
        QList<FilterByModel> values;
        // The value is passed on as it is: choosing a tag without one removes "tags" from the
        // query.
        for (const auto& tag : manager.tags()) values.append(FilterByModel(tag->title(), QStringLiteral("tags"), tag->value()));
        model.dropdownFilters.append(FilterDropdownModel::initWithDisplayName(localized(QStringLiteral("Tags")), values));
    }
    return model;
}

}  // namespace kuldar
