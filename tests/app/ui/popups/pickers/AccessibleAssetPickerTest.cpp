/*
 * Runs the asset picker against real files in a temporary folder and checks what its grid lists,
 * what its delegate is told and how it follows changes in that folder. The tests put their files
 * in place, call present() to lay the picker over a plain screen, then read the cells by item
 * index or click on them. Pictures reach their cells some time after the names do, so tests that
 * look at pixels or cell contents wait for them first. The recording delegate notes, along with
 * the identifier, whether the picker was still showing when the report came.
 */
#include "tests/app/ui/popups/pickers/PickersFixture.h"
#include "tests/support/Click.h"
#include "tests/support/Screenshot.h"

#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/popups/pickers/AccessibleAssetPickerCollectionViewCell.h"
#include "app/ui/popups/pickers/AccessibleAssetPickerViewController.h"
#include "app/ui/popups/pickers/PickerScenes.h"
#include "app/ui/popups/pickers/UniformTypeIdentifiers.h"

#include <QFileInfo>
#include <QLabel>

namespace kuldar::test {
namespace {

using Cell = AccessibleAssetPickerCollectionViewCell;

// Keeps the reports in order, with an empty optional for a picker that closed without a choice.
// The two lists grow together, so index n in both belongs to the same report.
class RecordingPickerDelegate : public QObject, public AccessibleAssetPickerViewControllerDelegate {
public:
    void accessibleAssetPickerDidPickAssetWithLocalIdentifier(const std::optional<QString>& identifier) override {
        reports.append(identifier);
        // A picker that has been deleted leaves the QPointer null and counts as not shown, the
        // same as one that has disappeared.
        pickerShownAtReport.append(picker && picker->appearance() != ViewController::Appearance::Disappeared);
    }
    QList<std::optional<QString>> reports;
    QList<bool> pickerShownAtReport;
    QPointer<ViewController> picker;
};

class AssetPicker : public PickersFixture {
protected:
    void SetUp() override {
        PickersFixture::SetUp();
        PickerScenes::registerScenes(SceneRegistry::shared());
    }
    // The registry is shared by the whole process, so it is emptied here to keep these scenes from
    // reaching the next test. The base goes first, while the scenes are still registered.
    void TearDown() override {
        PickersFixture::TearDown();
        SceneRegistry::shared().clear();
    }

    // The picker for the kinds presented full-window over a plain screen.
    AccessibleAssetPickerViewController* present(const QStringList& mediaTypes, QSize size = {700, 520}) {
        root = new ViewController;
        show(root, size);
        picker = AccessibleAssetPickerViewController::pickerWith(mediaTypes, &delegate);
        // Set before the presentation, so that a report can be checked against the picker however
        // early it comes.
        delegate.picker = picker;
        root->present(picker, false);
        settle();
        return picker;
    }
    // The file names the grid's cells stand for, item by item.
    QStringList shownNames() const {
        QStringList names;
        CollectionView* grid = picker->collectionView();
        for (int i = 0; i < grid->numberOfItemsInSection(0); ++i) {
            // An item without a cell gives an empty name, so a missing cell shows up as a failed
            // comparison of lists and not as a null dereference.
            const auto* cell = static_cast<const Cell*>(grid->cellForItemAtIndexPath({0, i}));
            names.append(cell ? QFileInfo(cell->localIdentifier()).fileName() : QString());
        }
        return names;
    }
    Cell* cellAt(int item) const { return static_cast<Cell*>(picker->collectionView()->cellForItemAtIndexPath({0, item})); }
    // Takes the centre of the item's frame and maps it from the viewport to the window, because
    // the click is sent to the window as a user's would be.
    void clickItem(int item) {
        CollectionView* grid = picker->collectionView();
        const QPoint inGrid = grid->frameForItemAtIndexPath({0, item}).center();
        clickAt(*window, grid->viewport()->mapTo(window.get(), inGrid));
        settle();
    }
    // Waits until the listed items have both a cell and a picture. The cell is looked up again on
    // each round because the grid may not have made it yet. An item whose file can't be read must
    // be left out, since it stays on the placeholder and the condition would not come true.
    void waitForPictures(const QList<int>& items) {
        settleUntil([&] {
            for (int item : items)
                if (!cellAt(item) || !cellAt(item)->showsPicture()) return false;
            return true;
        });
    }

    QPointer<ViewController> root;
    // A QPointer, so tests can tell that the picker was really deleted after it closed.
    QPointer<AccessibleAssetPickerViewController> picker;
    RecordingPickerDelegate delegate;
};

// The image kind decides first: alone it gives Images, together with the movie kind All, in either
// order of mention. A list without it gives Videos, even an empty one or one holding just a kind
// the filter doesn't know, such as public.png.
TEST_F(AssetPicker, TheKindsChooseWhichItemsShow) {
    using Filter = PhotoFetchFilter;
    const QString image = UniformTypeIdentifiers::image, movie = UniformTypeIdentifiers::movie;
    EXPECT_EQ(AccessibleAssetPickerViewController::filterFor({image}), Filter::Images);
    EXPECT_EQ(AccessibleAssetPickerViewController::filterFor({movie, image}), Filter::All);
    EXPECT_EQ(AccessibleAssetPickerViewController::filterFor({movie}), Filter::Videos);
    EXPECT_EQ(AccessibleAssetPickerViewController::filterFor({}), Filter::Videos);
    EXPECT_EQ(AccessibleAssetPickerViewController::filterFor({"public.png"}), Filter::Videos);

    photos.addPicture("a.png", Qt::red);
    // A few header bytes are enough here: the file has to be left out by the image filter, not
    // played.
    photos.addFile("b.avi", "RIFF....AVI ");
    present({image});
    EXPECT_EQ(shownNames(), QStringList({"a.png"}));
    EXPECT_EQ(picker->changeSettingButton()->currentTitle(), "Change setting");
    EXPECT_EQ(picker->cancelButton()->currentTitle(), "Cancel");
}

// The item width is the viewport's width less 20 for the gaps, divided by three: (320 - 20) / 3 =
// 100 and (500 - 20) / 3 = 160.
TEST_F(AssetPicker, ItemsAreAThirdOfTheGridLessTheGapsSetOnlyWhenTheWidthChanges) {
    present({UniformTypeIdentifiers::image});
    // What the window adds around the viewport. Adding it to the wanted width makes the viewport
    // exactly 320 or 500 wide, so the results come out as whole numbers.
    const int around = window->width() - picker->collectionView()->viewport()->width();
    window->resize(320 + around, 500);
    settle();
    ASSERT_EQ(picker->collectionView()->viewport()->width(), 320);
    EXPECT_DOUBLE_EQ(picker->itemWidth(), 100);
    EXPECT_EQ(picker->collectionFlowLayout().itemSize(), QSizeF(100, 100));

    // A size the picker would not compute itself, used as a marker: if the layout pass set the
    // size again at the same width, the marker would be lost. The next resize does change the
    // width and replaces it.
    picker->collectionFlowLayout().setItemSize({1, 1});
    picker->viewDidLayoutSubviews();
    EXPECT_EQ(picker->collectionFlowLayout().itemSize(), QSizeF(1, 1)) << "an unchanged width leaves the layout alone";

    window->resize(500 + around, 500);
    settle();
    EXPECT_DOUBLE_EQ(picker->itemWidth(), 160);
    EXPECT_EQ(picker->collectionFlowLayout().itemSize(), QSizeF(160, 160));
}

// Real files: pictures of three shapes, a video when GStreamer can make one here, and a file
// that is no picture at all.
TEST_F(AssetPicker, TheGridShowsThePicturesAndThePlaceholderForUnreadableFiles) {
    photos.addPicture("1-red.png", QColor(220, 30, 30));
    photos.addPicture("2-green-wide.jpg", QColor(30, 180, 60), {300, 100});
    photos.addPicture("3-blue-tall.png", QColor(30, 60, 220), {90, 240});
    // Text under a picture's name: it is still listed as an item, but its cell has to keep the
    // placeholder. The notes.txt added below must not be listed at all.
    photos.addFile("4-broken.jpg", "this is not a picture");
    // Empty when the video could be made, otherwise the reason why not. The expectations below add
    // the clip, which would be item 4, just in the first case.
    const QString videoProblem = photos.addVideo("5-clip.avi", "blue");
    photos.addFile("notes.txt", "not media");
    present({UniformTypeIdentifiers::image, UniformTypeIdentifiers::movie});

    QStringList expected{"1-red.png", "2-green-wide.jpg", "3-blue-tall.png", "4-broken.jpg"};
    if (videoProblem.isEmpty()) expected.append("5-clip.avi");
    EXPECT_EQ(shownNames(), expected);
    // Item 3, the broken file, is left out because it will not get a picture.
    QList<int> readable{0, 1, 2};
    if (videoProblem.isEmpty()) readable.append(4);
    waitForPictures(readable);
    settle();
    EXPECT_FALSE(cellAt(3)->showsPicture());
    EXPECT_EQ(cellAt(3)->displayImageView()->image().pixels(), Cell::placeholderPicture());
    // The 300 by 100 picture is fitted whole into a square cell, so bands remain above and below
    // it. Samples are therefore taken from the middle of the cells.
    EXPECT_EQ(cellAt(1)->displayImageView()->contentMode(), ImageView::ContentMode::ScaleAspectFit);

    const QImage shot = screenshot(*window, "accessible-asset-picker");
    CollectionView* grid = picker->collectionView();
    auto middleOf = [&](int item) { return grid->viewport()->mapTo(window.get(), grid->frameForItemAtIndexPath({0, item}).center()); };
    EXPECT_TRUE(colorNear(pixel(shot, middleOf(0)), QColor(220, 30, 30), 12));
    EXPECT_TRUE(colorNear(pixel(shot, middleOf(1)), QColor(30, 180, 60), 12));
    EXPECT_TRUE(colorNear(pixel(shot, middleOf(2)), QColor(30, 60, 220), 12));
    // Skipped this late so that the checks on the still pictures have run even where no video can
    // be made.
    if (!videoProblem.isEmpty()) GTEST_SKIP() << qPrintable(videoProblem);
    // A loose bound on the blue channel, since a video's colours need not come back exactly.
    EXPECT_GT(pixel(shot, middleOf(4)).blue(), 150) << "the video's first frame";
}

// Item 1 is b.png, so a report that named the first item would fail. The recorded false shows that
// the delegate heard of the choice after the picker had disappeared.
TEST_F(AssetPicker, AClickReportsThatItemOnceThePickerHasGone) {
    photos.addPicture("a.png", Qt::red);
    photos.addPicture("b.png", Qt::green);
    present({UniformTypeIdentifiers::image});
    clickItem(1);
    ASSERT_EQ(delegate.reports.size(), 1);
    EXPECT_EQ(delegate.reports[0], std::optional<QString>(photos.filePath("b.png")));
    EXPECT_EQ(delegate.pickerShownAtReport, QList<bool>({false}));
    // Deletion is deferred, so the pointer turns null once the pending delete events have been
    // sent.
    flushDeletes();
    EXPECT_FALSE(picker) << "the presentation let it go";
}

// Leaving without a choice still gives one report, with an empty optional, so the delegate is not
// left waiting.
TEST_F(AssetPicker, CancelAndEveryOtherWayOutReportNone) {
    photos.addPicture("a.png", Qt::red);
    present({UniformTypeIdentifiers::image});
    picker->cancelButton()->click();
    settle();
    flushDeletes();
    EXPECT_EQ(delegate.reports, QList<std::optional<QString>>({std::nullopt}));
    EXPECT_FALSE(picker);

    // As a popover, a click beside it closes it.
    delegate.reports.clear();
    // Built by hand because present() shows the picker full-window, where there is nothing beside
    // it to click on.
    picker = AccessibleAssetPickerViewController::pickerWith({UniformTypeIdentifiers::image}, &delegate);
    picker->setModalPresentationStyle(PresentationStyle::Popover);
    picker->setPreferredContentSize({300, 300});
    picker->setPopoverSource(root);
    root->present(picker, false);
    settle();
    clickAt(*window, {2, 2});
    settle();
    EXPECT_EQ(delegate.reports, QList<std::optional<QString>>({std::nullopt}));
}

// Removed, added and renamed files come and go one by one: the cells of the others stay as they
// are, pictures and all.
TEST_F(AssetPicker, FolderChangesUpdateTheGridItemByItem) {
    // The list goes from a, b, c, d to b, bb, d, z. Cell b thus moves from item 1 to 0 and d from
    // item 3 to 2, and both must remain the same objects.
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) photos.addPicture(name, Qt::red);
    present({UniformTypeIdentifiers::image});
    waitForPictures({0, 1, 2, 3});
    Cell* b = cellAt(1);
    Cell* d = cellAt(3);

    photos.remove("c.png");
    photos.addPicture("bb.png", Qt::green);
    photos.rename("a.png", "z.png");
    // One reload after three changes, so the grid has to work out a removal, an insertion and a
    // rename together.
    library->reloadFolder();

    EXPECT_EQ(shownNames(), QStringList({"b.png", "bb.png", "d.png", "z.png"}));
    EXPECT_EQ(cellAt(0), b);
    EXPECT_EQ(cellAt(2), d);
    // Checked without waiting, so a cell that had dropped its picture to load it again would be
    // caught.
    EXPECT_TRUE(b->showsPicture() && d->showsPicture()) << "not asked for again";
    EXPECT_EQ(picker->allAssets()->objectAtIndex(3).localIdentifier(), photos.filePath("z.png"));

    clickItem(3);
    ASSERT_EQ(delegate.reports.size(), 1);
    EXPECT_EQ(delegate.reports[0], std::optional<QString>(photos.filePath("z.png"))) << "the renamed file by its new name";
}

// Nothing calls reloadFolder here: the library has to notice the new file by itself, which takes a
// while, hence the wait for a second item.
TEST_F(AssetPicker, TheGridFollowsTheFolderWhileOpen) {
    photos.addPicture("a.png", Qt::red);
    present({UniformTypeIdentifiers::image});
    photos.addPicture("b.png", Qt::green);
    settleUntil([&] { return picker->collectionView()->numberOfItemsInSection(0) == 2; });
    EXPECT_EQ(shownNames(), QStringList({"a.png", "b.png"}));
}

// The button just asks for a folder. The grid, the label and the remembered path change when the
// test answers the recorded request.
TEST_F(AssetPicker, ChangeSettingShowsTheChosenFolder) {
    photos.addPicture("a.png", Qt::red);
    present({UniformTypeIdentifiers::image});
    auto* label = picker->findChild<QLabel*>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QFileInfo(photos.path()).fileName());

    picker->changeSettingButton()->click();
    ASSERT_EQ(dialogs.folders.size(), 1);
    EXPECT_EQ(dialogs.folders[0].start, photos.path());
    PhotoFolder other;
    other.addPicture("x.png", Qt::blue);
    other.addPicture("y.png", Qt::blue);
    dialogs.folders[0].chosen(other.path());
    settle();

    EXPECT_EQ(shownNames(), QStringList({"x.png", "y.png"}));
    // Filled by the callback the fixture gave the library, so the choice was also handed on for
    // keeping.
    EXPECT_EQ(remembered, other.path());
    EXPECT_EQ(label->text(), QFileInfo(other.path()).fileName());
}

}  // namespace
}  // namespace kuldar::test
