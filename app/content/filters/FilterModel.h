#pragma once

#include "app/content/filters/FilterByModel.h"
#include "app/content/filters/FilterDropdownModel.h"
#include "app/content/filters/SortByModel.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace kuldar {

// The sort and filter of a content list. A list's options model holds what it offers (sorts in
// menu order, chips, dropdowns) and, in selectedFilter, the choice in force, whose sortByArray has
// the one sort that counts. The class operations build every list's model, so the whole sort and
// filter vocabulary lives here. A new model is for the first generation of the service's queries.
class FilterModel {
public:
    int version() const { return version_; }
    // Below 2: the first generation's query names; 2 or above: the second's.
    void setVersion(int version) { version_ = version; }

    QList<SortByModel> sortByArray;
    QList<FilterByModel> filterByArray;
    QList<FilterDropdownModel> dropdownFilters;
    // The robot's service identifier.
    std::optional<qint64> robotSelected;
    // "block", "text" or "draw".
    std::optional<QString> programType;
    std::optional<QString> keyword;
    // The tag of the premium list.
    std::optional<QString> category;
    bool virtualEnv = false;
    // In an options model: the choice in force.
    std::shared_ptr<FilterModel> selectedFilter;
    // The filter screen shows the program-kind row.
    bool programTypeFilterAvailable = false;

    // The filter screen's working copy: the same sort and filter values, the robot, a kind that
    // is not empty and the kind row's flag; nothing else (no dropdowns, search, category,
    // version, virtual flag or selection).
    static FilterModel initWithFilterModel(const FilterModel* source);

    static QList<SortByModel> laodDefaultSortModel();
    // A new selected choice of the one sort "Date Newest", or "Featured".
    static FilterModel& initiateDefault(FilterModel& model);
    static FilterModel& initiateFeaturedDefault(FilterModel& model);
    static FilterModel loadDefaultFilter();

    static FilterModel initKuldarFilter();
    static FilterModel initFeaturedKuldarFilter();
    static FilterModel initMyProgramsFilter();
    static FilterModel initMyChallengesFilter();
    static FilterModel initContinueChallengesFilter();
    // Data type 1 is a community list, any other a standard one.
    static FilterModel initDefaultActivityFilterForVersion(int version, int dataType = 0);
    static FilterModel initDefaultActivityFilter() { return initDefaultActivityFilterForVersion(1, 0); }
    static FilterModel initKuldarActivitiesFilter();
    static FilterModel initFeaturedKuldarActivitiesFilter();
    static FilterModel initCommunityActivitiesFilter();
    static FilterModel initPremiumActivitiesFilterWithCategory(const QString& category);
    static FilterModel initGettingStartedActivitiesFilter() { return FilterModel(); }
    // The dropdowns of what the filter manager holds: Grade Level, standards, Tags, each only
    // with options.
    static FilterModel& addAdditionalActivityFilters(FilterModel& model);

private:
    int version_ = 1;
};

}  // namespace kuldar
