#pragma once

#include "app/drive/charts/RobotChartView.h"
#include "app/drive/charts/SensorChartInteration.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace kuldar {

class RobotChartView;
class RobotSensorGraphTableViewCell;

// Hears taps on a recorded chart row.
class RobotSensorGraphCellDelegate {
public:
    virtual ~RobotSensorGraphCellDelegate() = default;
    virtual void didTapRobotSensorGraphCell(RobotSensorGraphTableViewCell* cell) = 0;
};

// One recorded chart under its title, in the card the summary row opened; the last row closes
// the card with rounded bottom corners. The chart view belongs to the screen: the row only shows
// it, and gives it back when it goes.
class RobotSensorGraphTableViewCell : public QWidget, public SensorChartInteration {
    Q_OBJECT
public:
    static inline const char* reuseIdentifier = "lineChartCellIdentifier";
    static constexpr int chartHeight = 300;

    explicit RobotSensorGraphTableViewCell(QWidget* parent = nullptr);
    ~RobotSensorGraphTableViewCell() override;

    void configureWithChartView(RobotChartView* chartView, const QString& title, bool isLastRow,
                                RobotSensorGraphCellDelegate* delegate, int index);
    void showShadowAndMarkBottomCornerAtLastRow(bool isLastRow);
    void chartViewWasTapped() override;

    int index() const { return index_; }
    RobotChartView* chartView() const { return chartView_; }
    QLabel* chartTitle() const { return chartTitle_; }
    QWidget* divider() const { return divider_; }
    QWidget* chartViewContainer() const { return chartViewContainer_; }
    double containerCornerRadius() const { return cornerRadius_; }
    int containerViewBottomConstant() const { return bottomConstant_; }

private:
    void detachChartView();

    QWidget* containerView_;
    QLabel* chartTitle_;
    QWidget* chartViewContainer_;
    QWidget* divider_;
    QVBoxLayout* outerLayout_;
    QPointer<RobotChartView> chartView_;
    RobotSensorGraphCellDelegate* delegate_ = nullptr;
    int index_ = 0;
    double cornerRadius_ = 0;
    int bottomConstant_ = 0;
};

}  // namespace kuldar
