#pragma once

#include "app/drive/charts/LiveStatViewable.h"

#include <QWidget>

#include <memory>
#include <vector>

class QBoxLayout;
class QLabel;

namespace kuldar {

class SensorChartDataSet;

// The orientation view's numbers: "Pitch", "Roll" and "Yaw", each title over its value,
// stacked in a column beside the drawing or in a row below it.
class OrientationLiveStatView : public QWidget, public LiveStatViewable {
    Q_OBJECT
public:
    // With the attitude kind's live legend entries, whose order names the values.
    static OrientationLiveStatView* orientationViewWithDataSets(std::vector<std::shared_ptr<SensorChartDataSet>> dataSets,
                                                                QWidget* parent = nullptr);
    // Never squeezed below its own height.
    explicit OrientationLiveStatView(QWidget* parent = nullptr);
    ~OrientationLiveStatView() override;

    const std::vector<std::shared_ptr<SensorChartDataSet>>& dataSets() const { return dataSets_; }
    void setDataSets(std::vector<std::shared_ptr<SensorChartDataSet>> dataSets) { dataSets_ = std::move(dataSets); }
    // Pitch from the first entry, yaw from the second, roll from the third (the order the
    // attitude sample answers them in); none empties the values.
    void setCurrentLiveStat(const std::shared_ptr<const LiveDisplayable>& value) override;
    // Vertical: a column; horizontal: a row. Lays the numbers out at once.
    void setLayoutAxis(Qt::Orientation axis);
    Qt::Orientation layoutAxis() const;

    QLabel* pitchLabel() const { return pitchLabel_; }
    QLabel* pitchTitleLabel() const { return pitchTitleLabel_; }
    QLabel* rollAngle() const { return rollAngle_; }
    QLabel* rollTitleLabel() const { return rollTitleLabel_; }
    QLabel* yawAngle() const { return yawAngle_; }
    QLabel* yawTitleLabel() const { return yawTitleLabel_; }

private:
    // A title over its value, added to the stack.
    QLabel* addAngle(const QString& title, QLabel*& titleLabel);
    void showValue(QLabel* label, const LiveDisplayable* value, size_t dataSet) const;

    std::vector<std::shared_ptr<SensorChartDataSet>> dataSets_;
    QBoxLayout* parentStackView_;
    QLabel* pitchLabel_ = nullptr;
    QLabel* pitchTitleLabel_ = nullptr;
    QLabel* rollAngle_ = nullptr;
    QLabel* rollTitleLabel_ = nullptr;
    QLabel* yawAngle_ = nullptr;
    QLabel* yawTitleLabel_ = nullptr;
};

}  // namespace kuldar
