#pragma once

#include "app/drive/charts/LiveStatViewable.h"

#include <QWidget>

#include <memory>
#include <vector>

class QHBoxLayout;
class QLabel;

namespace kuldar {

class SolidButton;
class LineChartLegendDelegate;
class SensorChartDataSet;

// The legend of the line and bar charts: a row of toggles, one per data set and coloured like
// its line, that show or hide the data set, and on live charts the data set's current value
// under its toggle. The last shown data set cannot be hidden.
//
// It has a fixed number of places (rowCount); a chart never has more data sets, and the places
// beyond its data sets are hidden. Main thread only.
class ChartLegendView : public QWidget, public LiveStatViewable {
    Q_OBJECT
public:
    static constexpr int rowCount = 4;

    // A legend with the data sets (set after the values switch), telling `delegate` of toggles.
    static ChartLegendView* legendViewWithDataSets(std::vector<std::shared_ptr<SensorChartDataSet>> dataSets,
                                                   LineChartLegendDelegate* delegate, bool showInstantaneousValues,
                                                   QWidget* parent = nullptr);

    explicit ChartLegendView(QWidget* parent = nullptr);

    bool showInstantaneousValues() const { return showInstantaneousValues_; }
    void setShowInstantaneousValues(bool show) { showInstantaneousValues_ = show; }
    const std::vector<std::shared_ptr<SensorChartDataSet>>& dataSets() const { return dataSets_; }
    // Stores the data sets and restyles every place.
    void setDataSets(std::vector<std::shared_ptr<SensorChartDataSet>> dataSets);
    LineChartLegendDelegate* delegate() const { return delegate_; }
    void setDelegate(LineChartLegendDelegate* delegate) { delegate_ = delegate; }

    const std::vector<QWidget*>& legendStacks() const { return legendStacks_; }
    const std::vector<SolidButton*>& legendToggles() const { return legendToggles_; }
    const std::vector<QLabel*>& instantaneousLabels() const { return instantaneousLabels_; }

    // Prints each data set's current value of the sample (none: empty values).
    void setCurrentLiveStat(const std::shared_ptr<const LiveDisplayable>& value) override;
    // The action of every toggle.
    void toggleButtonTapped(SolidButton* toggle);

private:
    void addRow(QHBoxLayout* rows);
    static void updateButtonState(SolidButton* toggle, const SensorChartDataSet& dataSet);

    bool showInstantaneousValues_ = false;
    std::vector<std::shared_ptr<SensorChartDataSet>> dataSets_;
    LineChartLegendDelegate* delegate_ = nullptr;
    std::vector<QWidget*> legendStacks_;
    std::vector<SolidButton*> legendToggles_;
    std::vector<QLabel*> instantaneousLabels_;
};

}  // namespace kuldar
