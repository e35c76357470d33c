/*
 * Answers what a kind of row needs, its scene, storyboard and title, by using the kind's value as
 * an index into one constant table.
 */
#include "app/browse/home/NestedModelType.h"

#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

namespace {

// A new kind needs an entry at the position of its value and a higher count. For example,
// studentMyActivities is 5, so it reads the sixth entry: scene StudentActivities, in the
// activities storyboard because inActivities is true. A null title means the row has none, and
// title() then returns an empty string without looking up a translation.
struct Row {
    const char* scene;
    bool inActivities;
    const char* title;
    const char* comment;
};

// In the order of the values.
constexpr Row rows[NestedModelType::count] = {
    {"GettingStartedActivities", false, "Getting Started", "Getting Started Activities title"},
    {"FeaturedActivities", false, "Featured Kuldar Activities", "Featured Kuldar Activities title"},
    {"FeaturedPrograms", false, "Featured Kuldar Programs", "Featured Kuldar Programs title"},
    {"ContinueActivities", false, "Continue Your Recent Activities", "Continue Your Recent Activities title"},
    {"ContinuePrograms", false, "Continue Your Recent Programs", "Continue Your Recent Programs title"},
    {"StudentActivities", true, "My Activities", "Classroom view activites section header"},
    {"ActivityPremium", false, nullptr, nullptr},
};

}  // namespace

QString NestedModelType::rawValue() const { return QString::fromLatin1(rows[value_].scene); }

QString NestedModelType::storyboardName() const {
    return rows[value_].inActivities ? Storyboard::activitiesName : Storyboard::collectionViewsName;
}

QString NestedModelType::title() const {
    const Row& row = rows[value_];
    if (!row.title) return {};
    return Macros::trovString(QString::fromLatin1(row.title), QString::fromLatin1(row.comment));
}

}  // namespace kuldar
