/*
 * Gives the tests of the detail rows their cells and sample data. The set-up registers the rows'
 * layouts after the base fixture has prepared itself, and cells are then instantiated from those
 * layouts. Small helpers turn JSON into activities and type numbers into robot lists.
 */
#pragma once

#include "app/activities/detail/ActivityDetailScenes.h"
#include "app/browse/details/ActivityCodeView.h"
#include "app/content/ActivityModel.h"
#include "app/content/records/ContentCreator.h"
#include "app/content/records/RobotModelRecord.h"
#include "app/platform/Window.h"
#include "app/ui/kit/cells/ReusableCell.h"
#include "tests/app/browse/lists/CardsFixture.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kuldar::test {

// A creator of the test's choosing.
class TestCreator : public ContentCreator {
public:
    // Fields left unset come back as empty optionals or an empty list, so a test fills in only
    // what it needs.
    std::optional<QString> name;
    std::optional<QString> imageUrl;
    RobotModelList robots;
    std::optional<QDateTime> modified;

    std::optional<QString> creatorName() const override { return name; }
    std::optional<QString> creatorImageUrl() const override { return imageUrl; }
    RobotModelList compatibleRobots() const override { return robots; }
    std::optional<QDateTime> modifiedDate() const override { return modified; }
};

// The detail rows over the cards' store and picture server, with their layouts registered.
class DetailCellsFixture : public CardsFixture {
protected:
    void SetUp() override {
        CardsFixture::SetUp();
        ActivityCodeView::registerNib();
        ActivityDetailScenes::registerNibs();
    }

    template <typename T>
    std::unique_ptr<T> cell() {
        std::unique_ptr<T> made(ReusableCell::instantiateFromNib<T>());
        // A missing layout is reported here but null is still returned, because a fatal assertion
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(made);
        return made;
    }

    static std::shared_ptr<ActivityModel> activity(const QJsonObject& json) { return ActivityModel::fromJson(json); }
    static RobotModelList robotsOfTypes(std::initializer_list<int> types) {
        RobotModelList robots;
        for (const int type : types) robots.append(RobotModelRecord::modelForForRobotType(type));
        return robots;
    }
};

}  // namespace kuldar::test
