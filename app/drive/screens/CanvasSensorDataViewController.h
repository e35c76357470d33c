#pragma once

#include "app/drive/screens/FullScreenSensorControllerDelegate.h"
#include "app/drive/screens/RobotSensorDataTableViewCell.h"
#include "app/drive/screens/RobotSensorGraphTableViewCell.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/RobotSensorDisplayModel.h"
#include "app/platform/EscapeClosable.h"
#include "app/platform/UIAlertController.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/kit/views/ScrollView.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace kuldar {

class Button;
class EmptyRobotSensorTableViewCell;
class RobotChartView;
class SensorDataRefreshTableViewCell;
class UIAlertController;

// "Sensor Data": the recorded runs of the active program, one at a time. A run picker in the
// header ("Session: <start>"), then a card: the run's summary row with the CSV download, and one
// chart per recorded kind. A program that never ran shows one empty row instead. Tapping a chart
// opens the full-screen pages at it; the download button opens the CSV popup for the run.
//
// The rows are a table of two sections: section 0 holds the summary (or empty) row, section 1
// one refresh row while the charts are built, else the chart rows. Chart views are built all at
// once on a later turn of the main queue, so the refresh row shows first; rows only place them.
class CanvasSensorDataViewController : public AppViewController,
                                       public RobotSensorDataCellDelegate,
                                       public RobotSensorGraphCellDelegate,
                                       public FullScreenSensorControllerDelegate,
                                       public EscapeClosable {
    Q_OBJECT
public:
    static inline const QString storyboardName = QStringLiteral("Program");
    static constexpr double startingXRange = 3000.0;

    explicit CanvasSensorDataViewController(QWidget* parent = nullptr);
    ~CanvasSensorDataViewController() override;

    // The first position sample of each run of the active program, newest first, from `lastRun`
    // down, ending before the first run without positions.
    static std::vector<std::shared_ptr<RobotSensorData>> firstDatapointsOfRuns(qint64 lastRun);

    void reloadSensorData();
    void reloadSensorDataForRunIndex(qint64 run);
    void sessionFilterButtonTapped();
    void sessionSelected(const std::shared_ptr<RobotSensorData>& datapoint);
    void updateSessionFilterTitle();
    void dismissTapped();
    // EscapeClosable: as the close button.
    bool escapePressed() override;

    int numberOfSections() const { return 2; }
    int numberOfRowsInSection(int section) const;

    void didTapRobotSensorGraphCell(RobotSensorGraphTableViewCell* cell) override;
    void dataCellDidTapDownloadDataButton(QWidget* button) override;
    void fullScreenSensorControllerDidTapDismiss() override;

    bool isPreloading() const { return isPreloading_; }
    const std::optional<std::vector<RobotSensorDisplayModel>>& sensorsToGraph() const { return sensorsToGraph_; }
    const std::vector<std::shared_ptr<RobotSensorData>>& sessionFirstDatapoints() const { return sessionFirstDatapoints_; }
    const std::shared_ptr<RobotSensorData>& selectedRunDatapoint() const { return selectedRunDatapoint_; }
    std::vector<RobotChartView*> sensorGraphForRun() const;
    Button* sessionFilterButton() const { return sessionFilterButton_; }
    QWidget* tableHeaderView() const { return tableHeaderView_; }
    ScrollView* tableView() const { return tableView_; }
    // Top and bottom room of the table's content.
    QMargins contentInsets() const;

    // The rows now shown (none for a section's row that is not shown).
    EmptyRobotSensorTableViewCell* emptyCell() const { return emptyCell_; }
    RobotSensorDataTableViewCell* dataCell() const { return dataCell_; }
    SensorDataRefreshTableViewCell* refreshCell() const { return refreshCell_; }
    const std::vector<RobotSensorGraphTableViewCell*>& graphCells() const { return graphCells_; }
    // The run picker's sheet while it is up.
    UIAlertController* sessionSheet() const { return sessionSheet_; }
    // The full-screen pages while they are up.
    QWidget* sensorPages() const { return sensorPages_; }

    QString sessionTitleFor(const RobotSensorData& datapoint) const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintGround();
    void finishReload();
    void preloadSensorGraphViews();
    void buildSensorGraphViews();
    void reloadTable();
    void clearRows();
    void addSectionZero();
    void addSectionOne();
    void fitEmptyRow();

    bool isPreloading_ = false;
    std::optional<std::vector<RobotSensorDisplayModel>> sensorsToGraph_;
    std::vector<std::shared_ptr<RobotSensorData>> sessionFirstDatapoints_;
    std::shared_ptr<RobotSensorData> selectedRunDatapoint_;
    std::vector<std::unique_ptr<RobotChartView>> sensorGraphForRun_;

    QWidget* tableHeaderView_ = nullptr;
    Button* sessionFilterButton_ = nullptr;
    ScrollView* tableView_ = nullptr;
    QWidget* tableContent_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    EmptyRobotSensorTableViewCell* emptyCell_ = nullptr;
    RobotSensorDataTableViewCell* dataCell_ = nullptr;
    SensorDataRefreshTableViewCell* refreshCell_ = nullptr;
    std::vector<RobotSensorGraphTableViewCell*> graphCells_;
    QPointer<UIAlertController> sessionSheet_;
    QPointer<QWidget> sensorPages_;
};

}  // namespace kuldar
