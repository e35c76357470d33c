/*
 * Stacks five rows of an activity's details in a window and takes a picture of them, once in the
 * light style and once in the dark one. The data is built once and shared by both passes, while
 * the window and the rows are made anew in each. Two rows have set heights, and the other three
 * are measured after they are configured, since their height depends on their content. Besides the
 * picture, the test checks the card's colour at one point and the height of one row.
 */
#include "app/activities/detail/ActivityAttachedProgramCell.h"
#include "app/activities/detail/ActivityLearningStandardsCell.h"
#include "app/activities/detail/ActivityMetaDataCell.h"
#include "app/browse/details/ContentDetailsCreatorCell.h"
#include "app/browse/details/ContentDetailsSocialCell.h"
#include "app/content/challenges/ChallengeModel.h"
#include "app/content/records/StandardSetModel.h"
#include "app/content/robots/RobotType.h"
#include "tests/app/activities/detail/DetailCellsFixture.h"
#include "tests/support/Screenshot.h"

#include <QVBoxLayout>

namespace kuldar {
namespace {

using DetailCellsLook = test::DetailCellsFixture;

// Rows are measured at this width and then fixed to it. The two must agree, or a measured height
// would belong to a different wrapping of the text.
constexpr int pageWidth = 620;

// The rows of an activity's details stacked as the page shows them, in both styles.
TEST_F(DetailCellsLook, EveryRowInBothStyles) {
    const auto activityJson = QJsonObject{{"theme_tags", QJsonArray{QJsonObject{{"title", "robotics"}}}},
                                          {"subject_tags", QJsonArray{QJsonObject{{"title", "science"}}}},
                                          {"minimum_grade", "3"},
                                          {"maximum_grade", "5"},
                                          {"duration", QJsonObject{{"name", "30 min"}}}};
    const auto standards = StandardSetModel::fromJson(QJsonObject{
        {"id", "set"},
        {"abbreviation", "CCSS"},
        {"standard_sets", QJsonArray{QJsonObject{{"standards", QJsonArray{QJsonObject{{"id", "a"}, {"statement_notation", "2.MD.A.1"}},
                                                                         QJsonObject{{"id", "b"}, {"statement_notation", "10.K.3"}}}}}}}});
    auto creator = std::make_shared<test::TestCreator>();
    creator->name = QStringLiteral("Kuldar Education");
    // Counted back from the current time, so the change is three days old whenever the test runs.
    creator->modified = QDateTime::currentDateTime().addDays(-3);
    creator->robots = robotsOfTypes({RobotTypeZuno, RobotTypeKest, RobotTypeRuxel, RobotTypeTX4, RobotTypeQVX});
    auto started = std::make_shared<ChallengeModel>();
    started->setProgression(40);
    const ProgramModelPtr program = storedProgram("Drive a Square");

    for (const InterfaceStyle style : {InterfaceStyle::Light, InterfaceStyle::Dark}) {
        const bool dark = style == InterfaceStyle::Dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        Window window;
        // The style is set before the rows are created and added, so no row has to change style
        // while it is shown.
        window.setOverrideUserInterfaceStyle(style);
        window.setAutoFillBackground(true);
        window.setPalette(QPalette(dark ? QColor(0x12, 0x12, 0x12) : QColor(0xF2, 0xF2, 0xF2)));
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(6, 8, 6, 8);
        column->setSpacing(0);
        // The extra 12 makes up for the left and right margins of 6, which leaves the column
        // exactly the page width.
        window.resize(pageWidth + 12, 1200);
        window.show();
        settle();

        auto* creatorRow = ReusableCell::instantiateFromNib<ContentDetailsCreatorCell>();
        creatorRow->configureForCreator(creator, nullptr, false, QStringLiteral("K7Q2"));
        auto* social = ContentDetailsSocialCell::instantiateFromNib();
        social->configureForChallenge(started);
        auto* meta = ReusableCell::instantiateFromNib<ActivityMetaDataCell>();
        meta->configureWithActivity(activity(activityJson));
        auto* standardsRow = ReusableCell::instantiateFromNib<ActivityLearningStandardsCell>();
        standardsRow->configureWithLearningStandards(standards, true, nullptr);
        auto* attached = ReusableCell::instantiateFromNib<ActivityAttachedProgramCell>();
        attached->configureWithProgram(program, nullptr, false, true, false);
        // The list's order is the order from top to bottom, and the height check at the end relies
        // on it.
        const QList<std::pair<ContentDetailBaseCollectionViewCell*, int>> rows = {
            {creatorRow, 80}, {social, 80}, {meta, meta->preferredLayoutSizeFittingWidth(pageWidth).height()},
            {standardsRow, standardsRow->preferredLayoutSizeFittingWidth(pageWidth).height()},
            {attached, attached->preferredLayoutSizeFittingWidth(pageWidth).height()}};
        for (const auto& [row, height] : rows) {
            row->setFixedSize(pageWidth, height);
            // Adding a row to the layout makes it a child of the window, which deletes it at the
            // end of the pass.
            column->addWidget(row);
        }
        // Takes up what is left of the window's 1200, so the rows stay together at the top.
        column->addStretch();
        settle();

        const QImage shot = test::screenshot(window, dark ? "detail-rows-dark" : "detail-rows-light");
        // The point lies near the top left corner of the tags row and is mapped to the window,
        // because the picture covers the whole window.
        const QColor card = test::pixel(shot, meta->mapTo(&window, QPoint(3, 3)));
        EXPECT_TRUE(test::colorNear(card, dark ? QColor(0x2C, 0x2C, 0x2E) : QColor(Qt::white), 24)) << card.name().toStdString();
        // Index 4 is the attached program row.
        EXPECT_GT(rows[4].second, 300);
    }
}

}  // namespace
}  // namespace kuldar
