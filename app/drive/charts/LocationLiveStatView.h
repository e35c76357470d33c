#pragma once

#include "app/drive/charts/LiveStatViewable.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace kuldar {

class FittedTextLabel;
class SensorChartDataSet;

// The location chart's live figure, the total distance, in one centred line that shrinks to
// half its size before it leaves the view.
class LocationLiveStatView : public QWidget, public LiveStatViewable {
    Q_OBJECT
public:
    explicit LocationLiveStatView(std::vector<std::shared_ptr<SensorChartDataSet>> dataSets, QWidget* parent = nullptr);
    ~LocationLiveStatView() override;

    FittedTextLabel* statLabel() const { return statLabel_; }
    const std::vector<std::shared_ptr<SensorChartDataSet>>& dataSets() const { return dataSets_; }
    // The value's text for the first data set; none empties the line.
    void setCurrentLiveStat(const std::shared_ptr<const LiveDisplayable>& value) override;

private:
    FittedTextLabel* statLabel_ = nullptr;
    std::vector<std::shared_ptr<SensorChartDataSet>> dataSets_;
};

}  // namespace kuldar
