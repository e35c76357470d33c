#include "tests/app/drive/screens/SensorDataScreenSupport.h"
#include "tests/app/ui/popups/special/CsvTestDoubles.h"

#include "app/drive/charts/ChartDescription.h"
#include "app/drive/screens/FullScreenSensorControllerDelegate.h"
#include "app/drive/screens/FullScreenSensorPageViewController.h"
#include "app/drive/screens/SensorGraphViewController.h"
#include "app/drive/charts/RobotChartView.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"

#include <QDir>
#include <QGuiApplication>
#include <QTimeZone>
#include <QFile>
#include <QPointer>

namespace kuldar::test {
namespace {

class RecordingDismiss : public FullScreenSensorControllerDelegate {
public:
    void fullScreenSensorControllerDidTapDismiss() override { ++dismissals; }
    int dismissals = 0;
};

class FullScreenSensorPagesTest : public SensorDataScreenTest {
protected:
    void SetUp() override {
        SensorDataScreenTest::SetUp();
        DocumentExportPicker::install(&picker);
    }
    void TearDown() override {
        // The picker is a member of this fixture, so it is uninstalled before it is destroyed.
        DocumentExportPicker::install(nullptr);
        // Shared images land in the system's temporary folder, where they would stay after the
        // run; tests add each path to this list.
        for (const QString& path : written) QFile::remove(path);
        SensorDataScreenTest::TearDown();
    }
    // The pages of the last recorded run opened at `chart` over a plain screen.
    FullScreenSensorPageViewController* open(qint64 chart) {
        showInWindow(new ViewController);
        auto* pages = new FullScreenSensorPageViewController;
        pages->presentInWindowFromView(nullptr, RobotSensorData::lastRun(), chart, &delegate);
        settle();
        return pages;
    }

    RecordingExportPicker picker;
    RecordingDismiss delegate;
    QStringList written;
};

TEST_F(FullScreenSensorPagesTest, PagesOpenAtTheTappedChartAndTheButtonsStopAtTheEnds) {
    recordRunOf(30);
    const auto entries = *RobotSensorData::robotGraphModelsForRunIndex(RobotSensorData::lastRun());
    // With four or more charts, index 2 has a neighbour on both sides, so both buttons are enabled
    // at the start.
    ASSERT_GE(entries.size(), 4u);
    const qint64 last = qint64(entries.size()) - 1;
    FullScreenSensorPageViewController* pages = open(2);
    ASSERT_EQ(pages->sensorViewControllers().size(), entries.size());
    EXPECT_EQ(pages->currentIndex(), 2);
    EXPECT_EQ(pages->navigationItem()->title(), entries[2].title());
    EXPECT_TRUE(pages->previousChartButton()->isEnabled());
    EXPECT_TRUE(pages->nextChartButton()->isEnabled());
    EXPECT_TRUE(pages->currentPage()->chartView()->isFullScreen());
    EXPECT_EQ(pages->supportedInterfaceOrientations(), InterfaceOrientationMaskLandscape);
    EXPECT_EQ(pages->navigationItem()->rightItems(),
              (QList<BarButtonItem*>{pages->shareButton(), pages->nextChartButton(), pages->previousChartButton()}));
    screenshot(*window_, QStringLiteral("sensor-pages"));

    // More taps than there are pages to go check that the index stops at the last one. Coming
    // back, ten taps reach page 0 only from index 10 or below, so a run with more than 11 charts
    // would need a higher count here.
    for (int i = 0; i < 10; ++i) pages->nextGraphTapped();
    EXPECT_EQ(pages->currentIndex(), last);
    EXPECT_FALSE(pages->nextChartButton()->isEnabled());
    EXPECT_TRUE(pages->previousChartButton()->isEnabled());
    EXPECT_EQ(pages->navigationItem()->title(), entries.back().title());
    for (int i = 0; i < 10; ++i) pages->previousGraphTapped();
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_FALSE(pages->previousChartButton()->isEnabled());
    EXPECT_TRUE(pages->nextChartButton()->isEnabled());

    QPointer<Window> overlay = pages->presentingWindow();
    pages->closeButton()->trigger();
    settle();
    // The window is deleted through a deferred event, which has to be delivered before the null
    // check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(delegate.dismissals, 1);
    EXPECT_TRUE(overlay.isNull());
}

TEST_F(FullScreenSensorPagesTest, RightToLeftPagesRunReversedAndStillOpenAtTheTappedChart) {
    recordRunOf(10);
    const auto entries = *RobotSensorData::robotGraphModelsForRunIndex(RobotSensorData::lastRun());
    // The direction applies to the whole application. It is needed only while the pages are being
    // opened, so it is put back before any check can end the test.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    FullScreenSensorPageViewController* pages = open(1);
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    const size_t count = entries.size();
    ASSERT_EQ(pages->sensorViewControllers().size(), count);
    EXPECT_EQ(pages->sensorViewControllers().front()->title(), entries.back().title());
    // Reversed, entry 1 sits at count - 1 - 1: with six charts, the tapped one is found at index
    // 4.
    EXPECT_EQ(pages->currentIndex(), qint64(count) - 2);
    EXPECT_EQ(pages->currentPage()->title(), entries[1].title());
}

TEST_F(FullScreenSensorPagesTest, ShareFileNamesReadPerForSlashesAndUnderscoresForBlanks) {
    // 13 December 2026, 01:43 local time, in the store's milliseconds since 2001.
    const QDateTime moment(QDate(2026, 12, 13), QTime(1, 43));
    // 978307200000 is the start of 2001 in UTC, in milliseconds since 1970, and taking it off
    // moves the stamp to the store's origin. The moment is built in local time, so the expected
    // 01-43 does not depend on the machine's time zone.
    const double stamp = double(moment.toMSecsSinceEpoch() - 978307200000LL);
    // Without a user name the prefix goes together with its underscore. In the last row the
    // leading dots are dropped and the backslash becomes an underscore, so the name adds no folder
    // to the path.
    const std::vector<std::tuple<std::optional<QString>, QString, QString>> table{
        {QStringLiteral("Blue Team"), QStringLiteral("Velocity (cm/s)"), QStringLiteral("Blue_Team_Dec13-2026-at-01-43AM_Velocity_(cm_per_s).png")},
        {std::nullopt, QStringLiteral("Velocity (cm/s)"), QStringLiteral("Dec13-2026-at-01-43AM_Velocity_(cm_per_s).png")},
        {QStringLiteral("..\\evil"), QStringLiteral("Gyro"), QStringLiteral("_evil_Dec13-2026-at-01-43AM_Gyro.png")},
    };
    for (const auto& [name, title, expected] : table)
        EXPECT_EQ(FullScreenSensorPageViewController::shareFileName(name, stamp, title), expected);
}

TEST_F(FullScreenSensorPagesTest, ShareWritesTheChartAsAPngAndOffersItWithoutClosingThePages) {
    ChartDescription::setUserNameSource([] { return std::optional<QString>(QStringLiteral("Blue Team")); });
    recordRunOf(15);
    FullScreenSensorPageViewController* pages = open(0);
    const std::optional<QString> path = pages->shareButtonTapped();
    ASSERT_TRUE(path.has_value());
    // The path is noted before the checks that follow, so the file is removed even if one of them
    // ends the test.
    written << *path;
    EXPECT_EQ(QFileInfo(*path).absolutePath(), QDir(QDir::tempPath()).absolutePath());
    // Only the name and the date are compared, as the time of day depends on the local zone.
    EXPECT_TRUE(QFileInfo(*path).fileName().startsWith("Blue_Team_Feb19-2024-at-")) << path->toStdString();
    QImage image(*path);
    ASSERT_FALSE(image.isNull());
    // A pixel near the corner shows that the image has an opaque white ground.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
    ASSERT_EQ(picker.offered.size(), 1);
    EXPECT_EQ(picker.offered[0], QList<QUrl>{QUrl::fromLocalFile(*path)});
    EXPECT_NE(pages->presentingWindow(), nullptr) << "offering the file leaves the pages up";
}

// A chart image that cannot be written is an error, not a file offered to the user.
TEST_F(FullScreenSensorPagesTest, AnUnwritableTemporaryFolderOffersNothing) {
    recordRunOf(10);
    FullScreenSensorPageViewController* pages = open(0);
    // A folder inside a file can never be made.
    FullScreenSensorPageViewController::setShareDirectory(QStringLiteral(KQ_SOURCE_RESOURCES "/Acknowledgements.json/charts"));
    const std::optional<QString> path = pages->shareButtonTapped();
    // The folder setting is static and outlives this test, so nullopt takes it off again before
    // the results are checked.
    FullScreenSensorPageViewController::setShareDirectory(std::nullopt);
    EXPECT_FALSE(path.has_value());
    EXPECT_TRUE(picker.offered.isEmpty());
}

}  // namespace
}  // namespace kuldar::test
