/*
 * Shows the charts of one run as pages of a stack and exports the one on screen as a PNG.
 * presentInWindowFromView stores the run, the starting chart and the delegate, and viewDidLoad
 * then builds the pages from them. From there currentIndex_ decides what is shown: the step
 * methods move it, and updateViewControllerDirection brings the stack, the title and the two arrow
 * buttons in line with it. Sharing asks the current page for an image, writes it to the share
 * directory and opens the share menu on the file.
 */
#include "app/drive/screens/FullScreenSensorPageViewController.h"

#include "app/drive/charts/ChartDescription.h"
#include "app/drive/screens/FullScreenSensorControllerDelegate.h"
#include "app/drive/screens/SensorGraphViewController.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/SensorCsvExport.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/popups/special/ProgramFileItemProvider.h"
#include "app/ui/popups/special/ShareMenu.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QSaveFile>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kuldar {

namespace {

QIcon bundledIcon(const char* name) {
    return QIcon(ImageColor::bundledImageNamed(QString::fromLatin1(name)).pixmap(Qt::white));
}

// One value for the whole process; while it is empty, shareDirectory falls back to the system's
// temporary folder.
std::optional<QString> shareDirectoryOverride;

}  // namespace

QString FullScreenSensorPageViewController::shareDirectory() { return shareDirectoryOverride.value_or(QDir::tempPath()); }

void FullScreenSensorPageViewController::setShareDirectory(const std::optional<QString>& directory) {
    shareDirectoryOverride = directory;
}

FullScreenSensorPageViewController::FullScreenSensorPageViewController(QWidget* parent) : AppViewController(parent) {}

FullScreenSensorPageViewController::~FullScreenSensorPageViewController() = default;

void FullScreenSensorPageViewController::presentInWindowFromView(QWidget*, qint64 runIndex, qint64 startingChart,
                                                                 FullScreenSensorControllerDelegate* delegate) {
    // The fields are stored before presenting because viewDidLoad reads runIndex_ to choose the
    // pages and startingIndex_ to choose the first one. The delegate is a plain pointer that is
    // not owned, so it must stay alive until dismissTapped has called it.
    startingIndex_ = startingChart;
    sensorDelegate_ = delegate;
    runIndex_ = runIndex;
    presentInInternalWindow();
}

void FullScreenSensorPageViewController::setupNavBarItems() {
    QPointer<FullScreenSensorPageViewController> self = this;
    // Turns a member function into a button action. The guarded pointer makes a press that arrives
    // after this controller is gone do nothing.
    auto act = [self](void (FullScreenSensorPageViewController::*action)()) {
        return [self, action] { if (self) (self->*action)(); };
    };
    closeButton_ = BarButtonItem::image(bundledIcon("close"), act(&FullScreenSensorPageViewController::dismissTapped),
                                        BarButtonItem::Style::Done, this);
    closeButton_->setAccessibilityLabel(localized(QStringLiteral("Close")));
    // Share has a lambda of its own because shareButtonTapped returns a value and so does not fit
    // the void signature act expects.
    shareButton_ = BarButtonItem::image(bundledIcon("share"), [self] { if (self) self->shareButtonTapped(); },
                                        BarButtonItem::Style::Plain, this);
    shareButton_->setAccessibilityLabel(localized(QStringLiteral("Share")));
    nextChartButton_ = BarButtonItem::image(bundledIcon("icNextArrow"), act(&FullScreenSensorPageViewController::nextGraphTapped),
                                            BarButtonItem::Style::Done, this);
    nextChartButton_->setAccessibilityLabel(localized(QStringLiteral("Next")));
    previousChartButton_ = BarButtonItem::image(bundledIcon("icBackArrow"),
                                                act(&FullScreenSensorPageViewController::previousGraphTapped),
                                                BarButtonItem::Style::Done, this);
    previousChartButton_->setAccessibilityLabel(localized(QStringLiteral("Previous")));
    navigationItem()->setLeftItems({closeButton_});
    navigationItem()->setRightItems({shareButton_, nextChartButton_, previousChartButton_});
}

void FullScreenSensorPageViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    setupNavigationBar(*this);
    // The buttons must exist before the last line of this method, where
    // updateViewControllerDirection dereferences the two arrows.
    setupNavBarItems();
    pages_ = new QStackedWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);

    // A run without models gives an empty list, which leaves the stack without pages and both
    // arrows disabled.
    const std::vector<RobotSensorDisplayModel> entries = RobotSensorData::robotGraphModelsForRunIndex(runIndex_).value_or(
        std::vector<RobotSensorDisplayModel>());
    const bool reversed = userInterfaceLayoutDirection() == Qt::RightToLeft;
    const qint64 count = qint64(entries.size());
    for (qint64 i = 0; i < count; ++i) {
        // In a right-to-left layout the pages are stacked in reverse. With 4 entries, page 2 shows
        // entries[4 - 1 - 2], that is entries[1].
        const RobotSensorDisplayModel& entry = entries[size_t(reversed ? count - 1 - i : i)];
        auto* page = new SensorGraphViewController;
        page->configureForRobotData(entry.storeClass(), entry.chartStyle(), runIndex_, entry.title());
        addChildViewController(page, pages_);
        pages_->addWidget(page);
        sensorViewControllers_.push_back(page);
    }
    // The starting chart is mirrored like the pages: chart 1 of 4 becomes page 2. The inner max
    // keeps the upper bound at 0 when there are no pages, since std::clamp needs a lower bound no
    // greater than the upper one.
    currentIndex_ = std::clamp(reversed ? count - 1 - startingIndex_ : startingIndex_, qint64(0), std::max<qint64>(0, count - 1));
    updateViewControllerDirection(Forward);
}

// Page changes are immediate here, so there is no transition during which input must be held.
void FullScreenSensorPageViewController::updateViewControllerDirection(Direction) {
    // Without pages this is -1, so index 0 is neither above 0 nor below last and both arrows go
    // off before the early return.
    const qint64 last = qint64(sensorViewControllers_.size()) - 1;
    previousChartButton_->setEnabled(currentIndex_ > 0);
    nextChartButton_->setEnabled(currentIndex_ < last);
    SensorGraphViewController* page = currentPage();
    if (!page) return;
    pages_->setCurrentWidget(page);
    navigationItem()->setTitle(page->title());
}

// Answers null when there is no page at the index, as in a run without charts, so callers have to
// check it.
SensorGraphViewController* FullScreenSensorPageViewController::currentPage() const {
    if (currentIndex_ < 0 || currentIndex_ >= qint64(sensorViewControllers_.size())) return nullptr;
    return sensorViewControllers_[size_t(currentIndex_)];
}

void FullScreenSensorPageViewController::nextGraphTapped() {
    // Stops at the last page instead of wrapping: with 3 pages, index 2 gives min(3, 2) = 2. The
    // max keeps the index at 0 when there are no pages.
    currentIndex_ = std::min(currentIndex_ + 1, std::max<qint64>(0, qint64(sensorViewControllers_.size()) - 1));
    updateViewControllerDirection(Forward);
}

void FullScreenSensorPageViewController::previousGraphTapped() {
    currentIndex_ = std::max<qint64>(currentIndex_ - 1, 0);
    updateViewControllerDirection(Reverse);
}

void FullScreenSensorPageViewController::dismissTapped() {
    // Copied to a local first, so that the call after pressedBackButton reads no member of this
    // controller, which closing may have torn down.
    FullScreenSensorControllerDelegate* delegate = sensorDelegate_;
    pressedBackButton();
    if (delegate) delegate->fullScreenSensorControllerDidTapDismiss();
}

void FullScreenSensorPageViewController::viewDidDisappear(bool animated) {
    AppViewController::viewDidDisappear(animated);
    // Something presented on top, such as a picker, also makes this view disappear; the window is
    // closed only when nothing is presented.
    if (!presentedViewController()) dismissInInternalWindow();
}

bool FullScreenSensorPageViewController::shouldAutorotate() const { return presentedViewController() == nullptr; }

QString FullScreenSensorPageViewController::shareFileName(const std::optional<QString>& displayName, double firstTimeStamp,
                                                          const QString& title) {
    const QDateTime moment = ChartDescription::dateOfTimeStamp(firstTimeStamp);
    const QLocale locale;
    const QString date = locale.toString(moment, QStringLiteral("MMMdd-yyyy"));
    // hh-mmaa: a 12-hour clock and the locale's own AM/PM.
    const QString time = locale.toString(moment, QStringLiteral("hh-mmAp"));
    // With the name "Team A", the title "cm/s" and an English locale this gives "Team
    // A_Mar05-2024-at-02-07PM_cm/s.png". A missing or empty name drops out together with its
    // underscore.
    QString name = displayName && !displayName->isEmpty()
                       ? formatString(QStringLiteral("%@_%@-at-%@_%@.png"), {*displayName, date, time, title})
                       : formatString(QStringLiteral("%@-at-%@_%@.png"), {date, time, title});
    // Slashes go first because their replacement brings in blanks, which the next line turns into
    // underscores: "cm/s" becomes "cm per s" and then "cm_per_s".
    name.replace(QLatin1Char('/'), QStringLiteral(" per "));
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return SensorCsvExport::safeFileName(name);
}

std::optional<QString> FullScreenSensorPageViewController::shareButtonTapped() {
    SensorGraphViewController* page = currentPage();
    if (!page) return std::nullopt;
    const QImage image = page->imageForChart();
    const QString name = shareFileName(ChartDescription::currentUserName(), RobotSensorData::firstTimeStamp(), page->title());
    const QDir folder(shareDirectory());
    const QString path = folder.absoluteFilePath(name);
    // QSaveFile collects the data in a temporary file and puts it under the final name only on
    // commit, so a failed export leaves no half-written PNG there. The checks below stop at the
    // first failure: a null image opens nothing, and commit runs only once the encoding has
    // succeeded.
    QSaveFile file(path);
    // The name is one entry of the temporary folder, never a way out of it.
    const bool written = QFileInfo(path).absolutePath() == folder.absolutePath() && !image.isNull() &&
                         file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
    if (!written) {
        ProgressHud::showError(formatString(localized(QStringLiteral("The file \"%@\" could not be written.")), {name}));
        return std::nullopt;
    }
    // The provider gets the file's URL, so it is made only after commit has put the file at that
    // path.
    const auto chart = std::make_shared<ProgramFileItemProvider>(ProgramFileItemProvider::initWithImageURL(QUrl::fromLocalFile(path)));
    ShareMenu::present(std::make_shared<ShareMenu>(QList<std::shared_ptr<const ShareItem>>{chart}), this);
    return path;
}

}  // namespace kuldar
