/*
 * Builds a chart legend over freshly made data sets, clicks its toggles and reads back the rows,
 * toggles, value labels, data sets and delegate. The last argument of legendViewWithDataSets tells
 * a live chart, which prints values, from one that doesn't. Clicks within a test build on each
 * other, so their order matters. The recording delegate is declared before the legend that points
 * to it, so it is destroyed after it.
 */
#include "tests/app/drive/charts/ChartTestSupport.h"

#include "app/drive/charts/ChartLegendView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/base/TrovColor.h"

#include <QLabel>

namespace kuldar::test {
namespace {

// `count` may be 0 to 4: it indexes the four lines below without a check.
std::vector<std::shared_ptr<SensorChartDataSet>> dataSets(int count) {
    const std::vector<std::pair<QString, QColor>> lines = {{QStringLiteral("TOTAL"), TrovColor::quevBlue()},
                                                           {QStringLiteral("X"), TrovColor::quevGreen()},
                                                           {QStringLiteral("Y"), TrovColor::quevPurple()},
                                                           {QStringLiteral("Z"), TrovColor::quevYellow()}};
    std::vector<std::shared_ptr<SensorChartDataSet>> sets;
    for (int i = 0; i < count; ++i) sets.push_back(std::make_shared<SensorChartDataSet>(lines[i].first, lines[i].second, i));
    return sets;
}

// Reads isHidden rather than isVisible: the legend is never shown here, so isVisible would be
// false for every row.
std::vector<bool> hiddenRows(const ChartLegendView& legend) {
    std::vector<bool> hidden;
    for (QWidget* row : legend.legendStacks()) hidden.push_back(row->isHidden());
    return hidden;
}

std::vector<bool> hiddenValues(const ChartLegendView& legend, int count) {
    std::vector<bool> hidden;
    for (int i = 0; i < count; ++i) hidden.push_back(legend.instantaneousLabels()[size_t(i)]->isHidden());
    return hidden;
}

TEST(ChartLegendView, HasOneToggleAPlaceColouredLikeItsLine) {
    RecordingLegendDelegate delegate;
    std::unique_ptr<ChartLegendView> legend(ChartLegendView::legendViewWithDataSets(dataSets(4), &delegate, true));
    ASSERT_EQ(legend->legendStacks().size(), 4u);
    EXPECT_EQ(hiddenRows(*legend), (std::vector<bool>{false, false, false, false}));
    for (size_t i = 0; i < 4; ++i) {
        const SolidButton* toggle = legend->legendToggles()[i];
        EXPECT_TRUE(toggle->isSelected());
        EXPECT_EQ(toggle->currentTitle(), legend->dataSets()[i]->datasetTitle());
        EXPECT_EQ(toggle->fillColor(), legend->dataSets()[i]->datasetColor());
        EXPECT_EQ(toggle->borderColor(), legend->dataSets()[i]->datasetColor());
    }
    // Going from four data sets to two keeps all four rows and hides the spare ones, so the result
    // still has four entries.
    legend->setDataSets(dataSets(2));
    EXPECT_EQ(hiddenRows(*legend), (std::vector<bool>{false, false, true, true}));
}

TEST(ChartLegendView, KeepsTheLastShownDataSet) {
    RecordingLegendDelegate delegate;
    std::unique_ptr<ChartLegendView> legend(ChartLegendView::legendViewWithDataSets(dataSets(3), &delegate, false));
    const auto& toggles = legend->legendToggles();
    // Switching off the first and third leaves only the second shown, which sets up the refused
    // click below.
    toggles[0]->click();
    toggles[2]->click();
    ASSERT_EQ(delegate.toggled.size(), 2u);
    // Compares shared pointers, so the delegate must be handed the legend's own data set and not
    // an equal copy.
    EXPECT_EQ(delegate.toggled[0], legend->dataSets()[0]);
    EXPECT_FALSE(legend->dataSets()[0]->toggled());
    EXPECT_FALSE(toggles[0]->isSelected());
    EXPECT_EQ(toggles[0]->fillColor(), QColor(Qt::transparent));
    EXPECT_EQ(toggles[0]->borderColor(), TrovColor::quevGray().toQColor());

    // The second data set is now the last one shown: this click must change neither it nor its
    // toggle, and the count of calls stays at 2.
    toggles[1]->click();
    EXPECT_EQ(delegate.toggled.size(), 2u) << "the delegate hears nothing";
    EXPECT_TRUE(legend->dataSets()[1]->toggled());
    EXPECT_TRUE(toggles[1]->isSelected());

    // Switching a data set on again is reported too, which makes the third call.
    toggles[0]->click();
    EXPECT_TRUE(legend->dataSets()[0]->toggled());
    EXPECT_EQ(delegate.toggled.size(), 3u);
}

TEST(ChartLegendView, PrintsValuesOnlyOnLiveChartsAndOnlyForShownDataSets) {
    RecordingLegendDelegate delegate;
    std::unique_ptr<ChartLegendView> live(ChartLegendView::legendViewWithDataSets(dataSets(3), &delegate, true));
    EXPECT_EQ(hiddenValues(*live, 3), (std::vector<bool>{false, false, false}));
    // A click hides the value of its own data set and leaves the neighbours' alone; a second click
    // brings it back.
    live->legendToggles()[1]->click();
    EXPECT_EQ(hiddenValues(*live, 3), (std::vector<bool>{false, true, false}));
    live->legendToggles()[1]->click();
    EXPECT_EQ(hiddenValues(*live, 3), (std::vector<bool>{false, false, false}));

    std::unique_ptr<ChartLegendView> bar(ChartLegendView::legendViewWithDataSets(dataSets(3), &delegate, false));
    EXPECT_EQ(hiddenValues(*bar, 3), (std::vector<bool>{true, true, true}));
    // Off and on again: showing a data set must not bring out its value label where the chart
    // prints no values.
    bar->legendToggles()[1]->click();
    bar->legendToggles()[1]->click();
    EXPECT_EQ(hiddenValues(*bar, 3), (std::vector<bool>{true, true, true}));
}

TEST(ChartLegendView, ShrinksLongTitlesToHalfTheirSizeAtMost) {
    // No delegate is needed, as nothing is clicked.
    std::unique_ptr<ChartLegendView> legend(ChartLegendView::legendViewWithDataSets(dataSets(1), nullptr, false));
    const SolidButton* toggle = legend->legendToggles()[0];
    EXPECT_TRUE(toggle->adjustsFontSizeToFitWidth());
    EXPECT_EQ(toggle->minimumScaleFactor(), 0.5);
    EXPECT_EQ(toggle->currentTitleColor(), QColor(Qt::white)) << "on the line's colour";
}

}  // namespace
}  // namespace kuldar::test
