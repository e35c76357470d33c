/*
 * Drives the popup that exports a run's sensor data as CSV files: rows are checked, share starts
 * one export per checked row, and the files are offered to a picker once the last export is done.
 * The popup reaches its data and the picker through installed doubles, so a test decides when and
 * in what order exports finish. Calls must go in that order: showPopup(), tap(), share(), then
 * finish() with the index of the export. Other tests cover failure, an empty run, cell reuse,
 * closing and the look in light and dark style.
 */
#include "tests/app/ui/popups/special/CsvTestDoubles.h"
#include "tests/app/ui/popups/special/SpecialPopupFixture.h"

#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/popups/special/CSVTableViewCell.h"
#include "app/ui/popups/special/PopupTableView.h"
#include "app/ui/popups/special/PopupViewControllerDownloadCSV.h"
#include "app/ui/popups/special/SpecialPopupScenes.h"
#include "tests/support/Screenshot.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kuldar;

namespace {

// Holds the store, the picker and a folder for the written files. Run 3 has the seven kinds, run 4
// has two (Gyro and Position), and any other run has none.
class DownloadCsvPopupTest : public test::SpecialPopupFixture {
protected:
    void SetUp() override {
        SpecialPopupFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        store.folder = folder.path();
        store.runs[3] = test::allKinds();
        store.runs[4] = {test::allKinds()[3], test::allKinds()[4]};
        // The installed pointers refer to members of this fixture, so TearDown() has to take them
        // out again before the fixture is destroyed.
        SensorCsvStore::install(&store);
        DocumentExportPicker::install(&picker);
    }
    // Order matters here. Exports still waiting are finished without a result so that nothing is
    // left hanging on them, and settling lets the popup react while the store and the picker are
    // still installed. They are uninstalled last, after the base fixture has cleaned up.
    void TearDown() override {
        for (test::FakeCsvStore::Export& pending : store.exports)
            if (!pending.promise->future().isFinished()) pending.promise->finish();
        settle();
        SpecialPopupFixture::TearDown();
        SensorCsvStore::install(nullptr);
        DocumentExportPicker::install(nullptr);
    }

    // Popped out over the root screen, as the recorded-data screen shows it.
    void showPopup(qint64 run) {
        popup = PopupViewController::make<PopupViewControllerDownloadCSV>();
        // The run is set before the popup is shown, so its rows are there when it is laid out.
        popup->configureWithRunIndex(run);
        popup->showFromViewController(root, true, root);
        settle();
    }
    CSVTableViewCell* cell(int row) const {
        return qobject_cast<CSVTableViewCell*>(popup->tableView()->cellForRowAt({0, row}));
    }
    // Clicks the table at the centre of the row, in the table's own coordinates, so that the tap
    // passes through the table's row handling as a real one does.
    void tap(int row) {
        const QRect rect = popup->tableView()->rectForRow(row);
        QTest::mouseClick(popup->tableView(), Qt::LeftButton, {}, rect.center());
        settle();
    }
    void share() {
        popup->shareButton()->trigger();
        settle();
    }
    // The index counts exports in the order they were started, across repeated shares: the first
    // share of two rows gives 0 and 1, the next one 2 and 3.
    void finish(int index) {
        store.finish(index);
        settle();
    }
    QStringList exportedKinds() const {
        QStringList kinds;
        for (const test::FakeCsvStore::Export& pending : store.exports) kinds.append(pending.type.className);
        return kinds;
    }
    static QStringList fileNames(const QList<QUrl>& urls) {
        QStringList names;
        for (const QUrl& url : urls) names.append(url.fileName());
        return names;
    }
    // Compares the pixels on show with the bundled image, so it tests what the user sees and not a
    // flag in the cell.
    bool showsChecked(int row) const {
        return cell(row)->checkboxImageView()->image().pixels() == ImageColor::bundledImageNamed("answer_checked").pixels();
    }

    QTemporaryDir folder;
    test::FakeCsvStore store;
    test::RecordingExportPicker picker;
    // The popup may be deleted after it is dismissed; a QPointer lets a test ask about that
    // without touching freed memory.
    QPointer<PopupViewControllerDownloadCSV> popup;
};

TEST_F(DownloadCsvPopupTest, OneRowPerRecordedKindAllShownWithShareOffUntilARowIsChecked) {
    showPopup(3);
    EXPECT_EQ(popup->runIndex(), 3);
    EXPECT_EQ(popup->dataTypes(), test::allKinds());
    ASSERT_EQ(popup->tableView()->numberOfRowsInSection(0), 7);
    // Seven rows of 50 make 350.
    EXPECT_EQ(popup->tableView()->height(), 7 * 50) << "every row without scrolling";
    EXPECT_EQ(popup->navBarTitle()->title(), "Download CSV Data");
    EXPECT_EQ(cell(0)->dataTypeLabel()->text(), "Accelerometer");
    EXPECT_EQ(cell(6)->dataTypeLabel()->text(), "Color");
    EXPECT_FALSE(popup->shareButton()->isEnabled());
    // The table and the popup are both mapped into window coordinates before they are compared, as
    // each has its own origin.
    const QRect table(popup->tableView()->mapTo(&window, QPoint(0, 0)), popup->tableView()->size());
    EXPECT_TRUE(popup->rect().translated(popup->mapTo(&window, QPoint(0, 0))).contains(table));

    tap(5);
    EXPECT_TRUE(popup->shareButton()->isEnabled());
    EXPECT_TRUE(showsChecked(5));
    EXPECT_EQ(cell(5)->dataTypeLabel()->palette().color(QPalette::WindowText), QColor(TrovColor::quevBlue()));
    // A second tap on the same row unchecks it. As no other row is checked, share goes off again.
    tap(5);
    EXPECT_FALSE(popup->shareButton()->isEnabled()) << "the last row unchecked";
    EXPECT_FALSE(showsChecked(5));
    EXPECT_EQ(cell(5)->dataTypeLabel()->palette().color(QPalette::WindowText), QColor(0x33, 0x33, 0x33)) << "CSVLabelColor";
}

// Check order and finish order are kept apart on purpose: the exports start in the first, the
// files are offered in the second.
TEST_F(DownloadCsvPopupTest, ShareExportsTheCheckedKindsInCheckOrderAndOffersThemInFinishOrder) {
    showPopup(3);
    tap(4);  // Position
    tap(1);  // Attitude
    // Unchecks Position, so the selection goes from 4, to 4 and 1, to 1, and with the next tap to
    // 1 and 3.
    tap(4);
    tap(3);  // Gyro
    ASSERT_EQ(popup->selectedIndexPath(), (QList<IndexPath>{{0, 1}, {0, 3}}));
    share();
    EXPECT_EQ(exportedKinds(), QStringList({"RobotAttitudeData", "RobotGyroData"}));
    EXPECT_EQ(store.exports[0].run, 3);
    // Export 1 is Gyro and finishes first, so Gyro.csv comes before Attitude.csv in the offer
    // although Attitude was checked first.
    finish(1);
    EXPECT_TRUE(picker.offered.isEmpty()) << "it waits for every file";
    finish(0);
    ASSERT_EQ(picker.offered.size(), 1);
    EXPECT_EQ(fileNames(picker.offered[0]), QStringList({"Gyro.csv", "Attitude.csv"})) << "the order they were finished";
    EXPECT_EQ(picker.presenters[0], popup.data());
    EXPECT_TRUE(popup->isVisible()) << "the popup stays beneath the picker";

    share();
    // The second share started exports 2 and 3 from the selection that was kept. Finished in their
    // starting order, they give the reverse of the first offer.
    finish(2);
    finish(3);
    EXPECT_EQ(picker.offered.size(), 2) << "sharing again writes and offers the files again";
    EXPECT_EQ(fileNames(picker.offered[1]), QStringList({"Attitude.csv", "Gyro.csv"}));
}

TEST_F(DownloadCsvPopupTest, AFailedExportShowsTheErrorAndOffersNothing) {
    QFile blocker(folder.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The parent of this path is a plain file, so the store cannot open anything below it and both
    // exports fail.
    store.folder = folder.filePath("blocker/csv");  // a folder that cannot be made
    showPopup(4);
    tap(0);
    tap(1);
    share();
    finish(0);
    finish(1);
    EXPECT_TRUE(picker.offered.isEmpty());
    EXPECT_TRUE(ProgressHud::isVisible());
    // Both exports failed, but the message is that of Gyro.csv, the first to finish; the failure
    // of Position.csv does not replace it.
    EXPECT_EQ(ProgressHud::status(), "The file \"Gyro.csv\" could not be written.");
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->selectedIndexPath().size(), 2) << "the selection stays for another try";
}

TEST_F(DownloadCsvPopupTest, ARunWithoutSamplesOffersNothing) {
    // Run 9 is not listed in the store, which then returns an empty list of kinds.
    showPopup(9);
    EXPECT_EQ(popup->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(popup->tableView()->height(), 0);
    EXPECT_FALSE(popup->shareButton()->isEnabled());
}

TEST_F(DownloadCsvPopupTest, ReusedCellsShowTheirNewRowsState) {
    showPopup(3);
    tap(2);
    tap(6);
    // Kept for comparing addresses only. It is not dereferenced after the reload.
    const CSVTableViewCell* before = cell(0);
    popup->tableView()->reloadData();
    settle();
    EXPECT_NE(cell(0), nullptr);
    bool reused = false;
    for (int row = 0; row < 7; ++row) {
        EXPECT_EQ(showsChecked(row), row == 2 || row == 6) << "row " << row;
        EXPECT_EQ(cell(row)->dataTypeLabel()->text(), store.csvFilename(test::allKinds()[row]));
        // Notes whether the former cell of row 0 now serves another row. Together with the check
        // after the loop this shows that the old cell is still in use somewhere among the seven
        // rows, whichever row it landed on.
        reused = reused || (cell(row) == before && row != 0);
    }
    EXPECT_TRUE(reused || cell(0) == before) << "the cells came from the pool";
}

TEST_F(DownloadCsvPopupTest, CloseDismissesAndTheSceneIsRegistered) {
    // A registry of its own, so the scene can be found only if registerScenes() has just put it
    // there.
    SceneRegistry registry;
    SpecialPopupScenes::registerScenes(registry);
    auto* made = registry.instantiateAs<PopupViewControllerDownloadCSV>(Storyboard::popupsName, "DownloadCSV");
    ASSERT_NE(made, nullptr);
    delete made;

    showPopup(4);
    popup->closeButton()->trigger();
    settle();
    // Closing may delete the popup or just hide it; either is accepted, and the null test has to
    // come first.
    EXPECT_TRUE(popup.isNull() || !popup->isVisible());
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(DownloadCsvPopupTest, Screenshot) {
    // The application's main bars have white items; the popup's own bar lies on the white card.
    const NavigationBarAppearance mainBars = NavigationBar::defaultAppearance();
    // The default appearance is shared by all navigation bars. It is white only while the popup is
    // made and shown, then restored at once, so the checks below prove that the popup sets its own
    // blue and does not take over the default.
    NavigationBarAppearance whiteItems = mainBars;
    whiteItems.itemTitleColor = QColor(Qt::white);
    NavigationBar::setDefaultAppearance(whiteItems);
    showPopup(3);
    NavigationBar::setDefaultAppearance(mainBars);
    // Enabled or not: a disabled item is the same blue at half strength.
    for (const QAbstractButton* item : popup->navBar()->findChildren<QAbstractButton*>())
        EXPECT_EQ(item->palette().color(QPalette::Active, QPalette::ButtonText), QColor(TrovColor::quevBlue()))
            << item->text().toStdString();
    tap(1);
    tap(3);
    const QImage shot = test::screenshot(window, "popup-download-csv");
    const QWidget* box = cell(1)->checkboxImageView();
    // Samples a point 4 pixels from the left edge at half height, where the checked box is blue; a
    // difference of 20 is tolerated for smoothing.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, box->mapTo(&window, QPoint(4, box->height() / 2))), QColor(TrovColor::quevBlue()), 20));

    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    root->setPalette(QPalette(QColor(0x12, 0x12, 0x12)));
    // The popup from the light part is dismissed first and a new one is made under the dark style.
    popup->dismiss();
    settle();
    showPopup(4);
    tap(0);
    test::screenshot(window, "popup-download-csv-dark");
    // Row 1 is unchecked, as only row 0 was tapped, so it shows the plain label colour of the dark
    // style.
    EXPECT_EQ(cell(1)->dataTypeLabel()->palette().color(QPalette::WindowText), QColor(0xE5, 0xE5, 0xE5));
}

}  // namespace
