/*
 * Finds the recorded runs when the view loads, then shows one run's summary and charts as rows of
 * a box layout. Both reload methods replace sensorsToGraph_ and go on to finishReload(), which
 * drops the old charts, shows the refresh row and leaves the new charts and their rows to two
 * later turns of the main queue. The charts belong to sensorGraphForRun_, so the rows can be
 * thrown away and made again around them. selectedRunDatapoint_ ties the parts together: the
 * title, summary, charts, full-screen pages and CSV popup take their run from it.
 */
#include "app/drive/screens/CanvasSensorDataViewController.h"

#include "app/drive/charts/ChartColors.h"

#include "app/drive/charts/ChartDescription.h"
#include "app/drive/charts/RobotChartView.h"
#include "app/drive/screens/EmptyRobotSensorTableViewCell.h"
#include "app/drive/screens/FullScreenSensorPageViewController.h"
#include "app/drive/screens/SensorChartViewFactory.h"
#include "app/drive/screens/SensorDataRefreshTableViewCell.h"
#include "app/drive/sensors/RobotPositionData.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/UIAlertAction.h"
#include "app/platform/UIAlertController.h"
#include "app/ui/alerts/UIAlertControllerHelper.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ButtonTrov.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/popups/factory/PopupFactory.h"
#include "app/ui/popups/special/PopupViewControllerDownloadCSV.h"
#include "link/platform/MainQueue.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

#include <utility>

namespace kuldar {

// The widgets stay null until viewDidLoad(), which is why several methods test them before use.
CanvasSensorDataViewController::CanvasSensorDataViewController(QWidget* parent) : AppViewController(parent) {}

// The chart views go before the rows that may still hold them.
CanvasSensorDataViewController::~CanvasSensorDataViewController() { sensorGraphForRun_.clear(); }

// With lastRun 3 and no position sample in run 1, this returns the samples of runs 3 and 2 and
// does not ask for run 0. A lastRun of -1 gives an empty list.
std::vector<std::shared_ptr<RobotSensorData>> CanvasSensorDataViewController::firstDatapointsOfRuns(qint64 lastRun) {
    std::vector<std::shared_ptr<RobotSensorData>> firsts;
    for (qint64 run = lastRun; run >= 0; --run) {
        std::shared_ptr<RobotSensorData> first = RobotPositionData::dataClass().firstSampleOfRun(run);
        if (!first) break;
        firsts.push_back(std::move(first));
    }
    return firsts;
}

// The pointers are borrowed: they hold only until the next reload or chart build clears
// sensorGraphForRun_.
std::vector<RobotChartView*> CanvasSensorDataViewController::sensorGraphForRun() const {
    std::vector<RobotChartView*> views;
    for (const auto& view : sensorGraphForRun_) views.push_back(view.get());
    return views;
}

// All zero until viewDidLoad() has made the layout.
QMargins CanvasSensorDataViewController::contentInsets() const {
    const QMargins margins = rowsLayout_ ? rowsLayout_->contentsMargins() : QMargins();
    return {0, margins.top(), 0, margins.bottom()};
}

void CanvasSensorDataViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    setupNavigationBar(*this);
    navigationItem()->setTitle(localized(QStringLiteral("Sensor Data")));
    QPointer<CanvasSensorDataViewController> self = this;
    auto* close = BarButtonItem::image(QIcon(ImageColor::bundledImageNamed(QStringLiteral("close")).pixmap()),
                                       [self] { if (self) self->dismissTapped(); }, BarButtonItem::Style::Done, this);
    close->setAccessibilityLabel(localized(QStringLiteral("Close")));
    navigationItem()->setLeftItems({close});

    tableHeaderView_ = new QWidget(this);
    sessionFilterButton_ = new Button(tableHeaderView_);
    sessionFilterButton_->setTitleFont(TrovFont::mediumTrovFontOfSize(17));
    sessionFilterButton_->setTitleColor(TrovColor::quevBlue());
    sessionFilterButton_->setMinimumHeight(44);
    connect(sessionFilterButton_, &Button::clicked, this, [this] { sessionFilterButtonTapped(); });
    auto* header = new QHBoxLayout(tableHeaderView_);
    header->setContentsMargins(10, 6, 10, 6);
    header->addWidget(sessionFilterButton_);
    // Takes the spare width, so the button stays at the leading edge.
    header->addStretch(1);

    tableView_ = new ScrollView(this);
    tableView_->setWidgetResizable(true);
    tableContent_ = new QWidget;
    rowsLayout_ = new QVBoxLayout(tableContent_);
    rowsLayout_->setSpacing(0);
    tableView_->setWidget(tableContent_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tableHeaderView_);
    layout->addWidget(tableView_, 1);
    setAutoFillBackground(true);
    paintGround();

    const qint64 lastRun = RobotSensorData::lastRun();
    // -1 means there is no run: the picker is hidden, and the content gets 10 above as well as
    // below for the empty row.
    if (lastRun == -1) {
        tableHeaderView_->hide();
        rowsLayout_->setContentsMargins(0, 10, 0, 10);
    } else {
        rowsLayout_->setContentsMargins(0, 0, 0, 10);
        sessionFirstDatapoints_ = firstDatapointsOfRuns(lastRun);
        // The front is lastRun itself, because the search starts there and stops at once if that
        // run has no position sample. In that case nothing is selected.
        if (!sessionFirstDatapoints_.empty()) selectedRunDatapoint_ = sessionFirstDatapoints_.front();
    }
    // Comes last: the rows go into rowsLayout_, and the summary row reads the selected run
    // straight away.
    reloadSensorData();
}

// The ground under the cards and the run picker: the lists' ground of the style, as the cards on
// it take the style's card colour.
void CanvasSensorDataViewController::paintGround() {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, TrovColor::collectionBackgroundColor().value_or(TrovColor::quevLightGray()).toQColor());
    setPalette(colours);
    // Neither the viewport nor the content fills itself, so the ground set on the controller shows
    // around the rows.
    if (tableView_) tableView_->viewport()->setAutoFillBackground(false);
    if (tableContent_) tableContent_->setAutoFillBackground(false);
    // The picker's chevron in the charts' text colour: the bundle's black one vanishes on the dark ground.
    if (sessionFilterButton_) {
        sessionFilterButton_->setImage(
            ImageColor::bundledImageNamed(QStringLiteral("carrot")).withRenderingMode(Image::RenderingMode::AlwaysTemplate));
        sessionFilterButton_->setTintColor(ChartColors::textColor());
    }
}

void CanvasSensorDataViewController::traitCollectionDidChange(const TraitCollection& previous) {
    AppViewController::traitCollectionDidChange(previous);
    // The palette holds a colour already resolved for the old style, so it has to be set again.
    paintGround();
}

void CanvasSensorDataViewController::viewWillAppear(bool animated) {
    AppViewController::viewWillAppear(animated);
    if (RobotSensorData::lastRun() != -1) updateSessionFilterTitle();
}

void CanvasSensorDataViewController::resizeEvent(QResizeEvent* event) {
    AppViewController::resizeEvent(event);
    // The empty row has a fixed height taken from the viewport, so it does not follow a resize by
    // itself.
    fitEmptyRow();
}

void CanvasSensorDataViewController::reloadSensorData() {
    sensorsToGraph_ = RobotSensorData::robotGraphModels();
    finishReload();
}

void CanvasSensorDataViewController::reloadSensorDataForRunIndex(qint64 run) {
    sensorsToGraph_ = RobotSensorData::robotGraphModelsForRunIndex(run);
    finishReload();
}

void CanvasSensorDataViewController::finishReload() {
    // The old charts go before reloadTable() deletes the rows showing them, the same order as in
    // the destructor.
    sensorGraphForRun_.clear();
    preloadSensorGraphViews();
}

// Works in three steps: the refresh row now, the charts on a queued turn, and the chart rows on
// another one after that. Building the charts here directly would hold the main thread before the
// refresh row could be painted.
void CanvasSensorDataViewController::preloadSensorGraphViews() {
    isPreloading_ = true;
    reloadTable();
    QPointer<CanvasSensorDataViewController> self = this;
    MainQueue::shared().post([self] {
        // The controller may be destroyed while a step waits in the queue, so each step checks the
        // guarded pointer first.
        if (!self) return;
        self->buildSensorGraphViews();
        MainQueue::shared().post([self] {
            if (!self) return;
            self->isPreloading_ = false;
            self->reloadTable();
        });
    });
}

void CanvasSensorDataViewController::buildSensorGraphViews() {
    // Cleared here as well: two reloads close together queue two builds, and the second would
    // otherwise append its charts to those of the first.
    sensorGraphForRun_.clear();
    if (!sensorsToGraph_) return;
    // The same fallback as in the summary row, so the charts and the summary show the same run.
    const qint64 run = selectedRunDatapoint_ ? selectedRunDatapoint_->runIndex : RobotSensorData::lastRun();
    for (const RobotSensorDisplayModel& entry : *sensorsToGraph_) {
        // The list takes ownership of the factory's chart; the rows get a bare pointer.
        std::unique_ptr<RobotChartView> view(SensorChartViewFactory::recordedChartView(entry.chartStyle()));
        view->configureWithChartableData(entry.storeClass(), false, run, startingXRange, entry.title());
        sensorGraphForRun_.push_back(std::move(view));
    }
}

// Restates what addSectionZero() and addSectionOne() lay out, so a change there needs one here.
// With five models, section 1 counts 1 row while preloading and 5 afterwards.
int CanvasSensorDataViewController::numberOfRowsInSection(int section) const {
    if (section == 0) return 1;
    if (isPreloading_) return 1;
    return sensorsToGraph_ ? int(sensorsToGraph_->size()) : 0;
}

void CanvasSensorDataViewController::clearRows() {
    // These are bare pointers, so they are reset before the rows are deleted; otherwise the
    // accessors would hand out dead cells.
    emptyCell_ = nullptr;
    dataCell_ = nullptr;
    refreshCell_ = nullptr;
    graphCells_.clear();
    // takeAt() gives up the layout item but does not delete its widget, so both are deleted. The
    // closing stretch has no widget, and deleting null does nothing. The charts must survive this,
    // as reloadTable() may place the same ones again.
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void CanvasSensorDataViewController::reloadTable() {
    // A reload before viewDidLoad() finds no layout and shows nothing.
    if (!rowsLayout_) return;
    // A row (or a chart moving to a new row) loses the focus it holds; with no focus left, the
    // window gives it to the next widget when it is active again, and the table scrolls to it.
    if (QWidget* focused = tableContent_->window()->focusWidget(); focused && tableContent_->isAncestorOf(focused))
        tableView_->setFocus(Qt::OtherFocusReason);
    clearRows();
    addSectionZero();
    addSectionOne();
    // Takes the height left over, so a few rows stay together at the top instead of spreading out.
    rowsLayout_->addStretch(1);
    // A new empty row has no height of its own yet, and no resize need follow to set it.
    fitEmptyRow();
}

void CanvasSensorDataViewController::addSectionZero() {
    // Only a missing list means no run. A list that is present but empty still gets the summary
    // row, with no charts below it.
    if (!sensorsToGraph_) {
        emptyCell_ = new EmptyRobotSensorTableViewCell(tableContent_);
        emptyCell_->configureWithText(
            localized(QStringLiteral("You haven't run this program yet, so there is no sensor data to review.")),
            ImageColor::bundledImageNamed(QStringLiteral("sleepyKuldar")));
        rowsLayout_->addWidget(emptyCell_);
        return;
    }
    dataCell_ = new RobotSensorDataTableViewCell(tableContent_);
    dataCell_->configureForRun(selectedRunDatapoint_ ? selectedRunDatapoint_->runIndex : RobotSensorData::lastRun(), this);
    rowsLayout_->addWidget(dataCell_);
}

void CanvasSensorDataViewController::addSectionOne() {
    if (isPreloading_) {
        refreshCell_ = new SensorDataRefreshTableViewCell(tableContent_);
        rowsLayout_->addWidget(refreshCell_);
        return;
    }
    if (!sensorsToGraph_) return;
    // The two lengths can differ: a new reload may empty sensorGraphForRun_ while the last step of
    // an earlier one is still queued, and that step then finds models but no charts. The shorter
    // length keeps both lookups in range.
    const int count = int(std::min(sensorsToGraph_->size(), sensorGraphForRun_.size()));
    for (int row = 0; row < count; ++row) {
        auto* cell = new RobotSensorGraphTableViewCell(tableContent_);
        // The flag marks the last chart: with three charts it is true for row 2 alone.
        cell->configureWithChartView(sensorGraphForRun_[row].get(), sensorsToGraph_->at(row).title(), row == count - 1, this, row);
        rowsLayout_->addWidget(cell);
        graphCells_.push_back(cell);
    }
}

// Without a run the one row fills the table, less 10 above and below.
void CanvasSensorDataViewController::fitEmptyRow() {
    // A viewport 500 high gives a row of 480; under 20 the height stops at 0 instead of going
    // negative.
    if (emptyCell_ && tableView_) emptyCell_->setFixedHeight(std::max(0, tableView_->viewport()->height() - 20));
}

QString CanvasSensorDataViewController::sessionTitleFor(const RobotSensorData& datapoint) const {
    return ChartDescription::mediumDateShortTime(ChartDescription::dateOfTimeStamp(datapoint.timeStamp));
}

void CanvasSensorDataViewController::updateSessionFilterTitle() {
    if (!selectedRunDatapoint_ || !sessionFilterButton_) return;
    // Starts from zero insets, so nothing set for an earlier title carries over into this one.
    sessionFilterButton_->setTitleEdgeInsets({});
    sessionFilterButton_->setImageEdgeInsets({});
    sessionFilterButton_->setTitle(formatString(localized(QStringLiteral("Session: %@")), {sessionTitleFor(*selectedRunDatapoint_)}));
    // The arrangement reads the frames as laid out: lay the button out at its new size first.
    sessionFilterButton_->setFixedSize(sessionFilterButton_->sizeHint() + QSize(20, 0));
    sessionFilterButton_->layoutIfNeeded();
    if (userInterfaceLayoutDirection() == Qt::RightToLeft) ButtonTrov::leftAlignImageWithText(sessionFilterButton_);
    else ButtonTrov::rightAlignImageWithText(sessionFilterButton_);
}

// Offers one action per run, newest first as in the list. Each action shares ownership of its
// sample, so the choice stays valid whatever becomes of the list, and holds the controller through
// a guarded pointer in case the sheet outlives it.
void CanvasSensorDataViewController::sessionFilterButtonTapped() {
    UIAlertController* sheet = UIAlertController::alertControllerWithTitle(QString(), QString(), UIAlertController::Style::ActionSheet);
    QPointer<CanvasSensorDataViewController> self = this;
    for (const std::shared_ptr<RobotSensorData>& datapoint : sessionFirstDatapoints_) {
        sheet->addAction(UIAlertAction::actionWithTitle(sessionTitleFor(*datapoint), UIAlertAction::Style::Default,
                                                        [self, datapoint](const UIAlertAction&) {
                                                            if (self) self->sessionSelected(datapoint);
                                                        }));
    }
    sheet->addAction(UIAlertAction::actionWithTitle(localized(QStringLiteral("Cancel")), UIAlertAction::Style::Cancel));
    // Kept as a QPointer, which turns null by itself when the sheet is destroyed.
    sessionSheet_ = sheet;
    showFromViewController(*sheet, *this, static_cast<QObject*>(sessionFilterButton_), true);
}

void CanvasSensorDataViewController::sessionSelected(const std::shared_ptr<RobotSensorData>& datapoint) {
    if (!datapoint) return;
    // Set before the reload, because the new summary row reads it at once and the queued chart
    // build reads it later.
    selectedRunDatapoint_ = datapoint;
    updateSessionFilterTitle();
    // This state is static, not held per run, so it is reset before the models of the chosen run
    // are fetched.
    RobotSensorData::resetFirstTimestamp();
    reloadSensorDataForRunIndex(datapoint->runIndex);
}

void CanvasSensorDataViewController::dismissTapped() { dismiss(true); }

bool CanvasSensorDataViewController::escapePressed() {
    dismissTapped();
    return true;
}

void CanvasSensorDataViewController::didTapRobotSensorGraphCell(RobotSensorGraphTableViewCell* cell) {
    // Without a selected run a tap opens nothing, as the pages need a run index to start from.
    if (!cell || !selectedRunDatapoint_) return;
    auto* pages = SceneRegistry::shared().instantiateAs<FullScreenSensorPageViewController>(
        storyboardName, FullScreenSensorPageViewController::sceneIdentifier);
    if (!pages) return;
    sensorPages_ = pages;
    pages->presentInWindowFromView(cell, selectedRunDatapoint_->runIndex, cell->index(), this);
}

// Makes new rows around the charts already built; no data is fetched and no build is queued.
void CanvasSensorDataViewController::fullScreenSensorControllerDidTapDismiss() { reloadTable(); }

void CanvasSensorDataViewController::dataCellDidTapDownloadDataButton(QWidget*) {
    // The same rule as for a chart tap: the popup needs the index of a selected run.
    if (!selectedRunDatapoint_) return;
    PopupViewControllerDownloadCSV* popup = PopupFactory::downloadCSVPopupWith(selectedRunDatapoint_->runIndex);
    if (popup) popup->showFromViewController(this, true, this);
}

}  // namespace kuldar
