/*
 * Lays out a fixed row of columns, each a toggle above a value label, and assigns data sets to
 * them by position. Index i means the same place in the stacks, the toggles, the labels and the
 * data sets, so these must stay in step. A tap flips the flag in the shared data set, restyles the
 * button from it and then tells the delegate. Live samples take a separate path, straight into the
 * labels.
 */
#include "app/drive/charts/ChartLegendView.h"

#include "app/drive/charts/ChartColors.h"
#include "app/drive/charts/LineChartLegendDelegate.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/SensorChartDataSet.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/SolidButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace kuldar {

namespace {

constexpr int toggleHeight = 28;
constexpr int toggleMinimumWidth = 64;
constexpr int toggleMaximumWidth = 120;
constexpr double toggleTitleSize = 13;
// The number of a value text is the largest type in it.
constexpr double valueSize = 17;
constexpr int rowSpacing = 10;
constexpr int valueSpacing = 2;

}  // namespace

ChartLegendView* ChartLegendView::legendViewWithDataSets(std::vector<std::shared_ptr<SensorChartDataSet>> dataSets,
                                                         LineChartLegendDelegate* delegate,
                                                         bool showInstantaneousValues, QWidget* parent) {
    auto* legend = new ChartLegendView(parent);
    // setDataSets reads this switch to show or hide the value labels, and the setter itself
    // refreshes nothing, so the switch has to be set first.
    legend->setShowInstantaneousValues(showInstantaneousValues);
    legend->setDataSets(std::move(dataSets));
    legend->setDelegate(delegate);
    return legend;
}

ChartLegendView::ChartLegendView(QWidget* parent) : QWidget(parent) {
    auto* rows = new QHBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(rowSpacing);
    // The places are made once and reused; setDataSets later hides those without a data set.
    for (int i = 0; i < rowCount; ++i) addRow(rows);
}

void ChartLegendView::addRow(QHBoxLayout* rows) {
    auto* stack = new QWidget(this);
    auto* column = new QVBoxLayout(stack);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(valueSpacing);
    auto* toggle = new SolidButton(stack);
    toggle->setTitleFont(TrovFont::mediumTrovFontOfSize(toggleTitleSize));
    toggle->setTitleColor(ChartColors::textColor(), Button::Normal);
    toggle->setTitleColor(QColor(Qt::white), Button::Selected);
    toggle->setAdjustsFontSizeToFitWidth(true);
    toggle->setMinimumScaleFactor(0.5);
    toggle->setBorderWidth(1);
    toggle->setFixedHeight(toggleHeight);
    toggle->setMinimumWidth(toggleMinimumWidth);
    toggle->setMaximumWidth(toggleMaximumWidth);
    toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // With the legend as context object, the connection ends when the legend is destroyed.
    connect(toggle, &QAbstractButton::clicked, this, [this, toggle] { toggleButtonTapped(toggle); });
    auto* value = new QLabel(stack);
    // setCurrentLiveStat supplies HTML, so the format is fixed rather than guessed from the text.
    value->setTextFormat(Qt::RichText);
    value->setAlignment(Qt::AlignCenter);
    // As high with or without a value, so the legend keeps its height.
    value->setFixedHeight(QFontMetrics(TrovFont::regularTrovFontOfSize(valueSize)).height() + 2);
    column->addWidget(toggle, 0, Qt::AlignHCenter);
    column->addWidget(value);
    column->addStretch();
    // Equal stretch shares the width evenly among the columns in view; the layout gives hidden
    // ones no room. With two data sets, each column gets half.
    rows->addWidget(stack, 1);
    legendStacks_.push_back(stack);
    legendToggles_.push_back(toggle);
    instantaneousLabels_.push_back(value);
}

void ChartLegendView::setDataSets(std::vector<std::shared_ptr<SensorChartDataSet>> dataSets) {
    dataSets_ = std::move(dataSets);
    // Runs over the places, not the data sets, so that places left over from a longer list get
    // hidden too. The entries must not be null, as they are dereferenced here.
    for (size_t i = 0; i < legendStacks_.size(); ++i) {
        const bool used = i < dataSets_.size();
        legendStacks_[i]->setHidden(!used);
        if (!used) continue;
        updateButtonState(legendToggles_[i], *dataSets_[i]);
        instantaneousLabels_[i]->setHidden(!showInstantaneousValues_);
    }
}

// The data set's flag is the source of truth and the button's selected state a copy of it, which
// toggleButtonTapped reads. After changing the flag, call this to keep the two equal.
void ChartLegendView::updateButtonState(SolidButton* toggle, const SensorChartDataSet& dataSet) {
    toggle->setSelected(dataSet.toggled());
    if (dataSet.toggled()) {
        toggle->setFillColor(dataSet.datasetColor());
        toggle->setBorderColor(dataSet.datasetColor());
    } else {
        toggle->setFillColor(QColor(Qt::transparent));
        toggle->setBorderColor(TrovColor::quevGray().toQColor());
    }
    toggle->setTitle(dataSet.datasetTitle());
}

// Labels are filled even while hidden, so a value is up to date when its label reappears. A null
// sample, or a data set without a value in it, clears the label instead of leaving the old number.
void ChartLegendView::setCurrentLiveStat(const std::shared_ptr<const LiveDisplayable>& value) {
    for (size_t i = 0; i < dataSets_.size() && i < instantaneousLabels_.size(); ++i) {
        const auto text = value ? value->currentValueForDataSet(*dataSets_[i]) : nullptr;
        instantaneousLabels_[i]->setText(text ? text->toHtml() : QString());
    }
}

void ChartLegendView::toggleButtonTapped(SolidButton* toggle) {
    // Refuses a tap unless some other toggle is selected. With A and B shown, a tap on A hides A;
    // a second tap, on B, then changes nothing.
    const bool anotherShown = std::any_of(legendToggles_.begin(), legendToggles_.end(), [toggle](SolidButton* other) {
        return other != toggle && other->isSelected();
    });
    if (!anotherShown) return;
    // The toggle's index is also its data set's index; a place without a data set has nothing to
    // flip.
    const auto position = std::find(legendToggles_.begin(), legendToggles_.end(), toggle) - legendToggles_.begin();
    if (position >= qsizetype(dataSets_.size())) return;
    const std::shared_ptr<SensorChartDataSet>& dataSet = dataSets_[size_t(position)];
    dataSet->setToggled(!dataSet->toggled());
    updateButtonState(toggle, *dataSet);
    instantaneousLabels_[size_t(position)]->setHidden(!(showInstantaneousValues_ && toggle->isSelected()));
    // Told last, when the data set, button and label already agree on the new state. Having no
    // delegate is allowed.
    if (delegate_) delegate_->legendDidTapToggleForDataSet(dataSet);
}

}  // namespace kuldar
