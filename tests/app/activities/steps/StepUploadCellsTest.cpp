/*
 * Drives three cells of the steps list one at a time, without the list around them: the one
 * showing a picture to upload, the footer with its two buttons, and the read-aloud bar. The
 * picture tests put files in a photo folder, look them up as library assets and configure a cell
 * with them; a new thumbnail arrives later, so they settle before reading pixels. Thumbnails are
 * cached for the whole class, so the fixture clears that cache around each test. The button tests
 * click the widgets and compare what a recording delegate noted.
 */
#include "app/activities/steps/StepUploadButtonFooterCell.h"
#include "app/activities/steps/StepUploadLocalImageCell.h"
#include "app/activities/steps/TextToSpeechCollectionViewCell.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/platform/PhotoLibrary.h"
#include "app/ui/kit/inputs/AdjustableFontLabel.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "tests/app/activities/steps/StepCellsFixture.h"
#include "tests/app/platform/PhotoFolder.h"

#include <QTest>

namespace kuldar {
namespace {

class StepUploadCells : public test::StepCellsFixture {
protected:
    void SetUp() override {
        StepCellsFixture::SetUp();
        // The cache belongs to the class and outlives its cells, so a thumbnail left by an earlier
        // test could otherwise answer for a picture of this one.
        StepUploadLocalImageCell::clearThumbnailCache();
        library = std::make_unique<PhotoLibrary>(photos.path());
    }
    void TearDown() override {
        StepUploadLocalImageCell::clearThumbnailCache();
        StepCellsFixture::TearDown();
    }
    // Fetches afresh on each call, so pictures added after SetUp can be found. The library's
    // identifier is compared with the file's path; without a match the result is empty, so callers
    // that dereference it at once must have added the picture first.
    std::optional<PhotoAsset> asset(const QString& path) const {
        for (const PhotoAsset& found : library->fetchAssets(PhotoFetchFilter::All).assets())
            if (found.localIdentifier() == path) return found;
        return std::nullopt;
    }
    std::unique_ptr<StepUploadLocalImageCell> localCell() {
        auto cell = std::make_unique<StepUploadLocalImageCell>();
        // The cell gets a bare pointer and the fixture keeps the library, so a cell must not
        // outlive the test body that made it.
        cell->setPhotoLibrary(library.get());
        cell->resize(300, 320);
        cell->show();
        return cell;
    }
    // One pixel near the corner is enough, as the tests tell their pictures apart by colour alone.
    // The image must have arrived and measure at least 3 by 3.
    static QRgb shownColour(const StepUploadLocalImageCell& cell) { return cell.imageView()->image().pixels().pixel(2, 2); }

    // Declared before the library so that it is destroyed after it: the folder outlasts the
    // library that reads it.
    test::PhotoFolder photos;
    std::unique_ptr<PhotoLibrary> library;
};

class RecordingFooter : public StepUploadButtonFooterDelegate {
public:
    void stepButtonFooterDidTapUpload() override { taps.append("upload"); }
    void stepButtonFooterDidTapCancel() override { taps.append("cancel"); }
    QStringList taps;
};

// Keeps the sender beside the name of the tap, so a test can check that the cell passed itself.
class RecordingSpeech : public TextToSpeechCollectionViewCellDelegate {
public:
    void didTapAtPlayButtonIn(TextToSpeechCollectionViewCell* cell) override { taps.append({"play", cell}); }
    void didTapAtRestartButtonIn(TextToSpeechCollectionViewCell* cell) override { taps.append({"restart", cell}); }
    QList<QPair<QString, TextToSpeechCollectionViewCell*>> taps;
};

TEST_F(StepUploadCells, ALibraryPhotoShowsAsAThumbnailKeptForItsIdentifier) {
    const QString path = photos.addPicture("lever.png", Qt::green, {900, 600});
    const auto cell = localCell();
    EXPECT_EQ(cell->titleLabel()->text(), "Upload To Program");
    const PHAssetInfo info(QUrl::fromLocalFile(path), path, PHAssetInfo::Image);
    cell->configureWithLocalAssetInfo(info);
    settleUntil([&] { return !cell->imageView()->image().isNull(); });
    const QImage thumbnail = cell->imageView()->image().pixels();
    EXPECT_LE(qMax(thumbnail.width(), thumbnail.height()), StepUploadLocalImageCell::thumbnailSize);
    EXPECT_EQ(shownColour(*cell), QColor(Qt::green).rgb());
    EXPECT_TRUE(cell->videoContainer()->isHidden());

    // Kept: a second cell shows it at once, even with the file gone.
    const std::optional<PhotoAsset> kept = asset(path);
    ASSERT_TRUE(kept);
    // The file goes only after the asset has been looked up. Nothing settles between configuring
    // the second cell and reading its colour, so the picture cannot come from a later load.
    photos.remove("lever.png");
    const auto again = localCell();
    again->configureWithLocalAsset(*kept);
    EXPECT_EQ(shownColour(*again), QColor(Qt::green).rgb());
}

TEST_F(StepUploadCells, AThumbnailForAnEarlierRequestIsDropped) {
    // 800 by 800 is 400 times the pixels of 40 by 40, so the first thumbnail can well be ready
    // after the second, which is the order that would overwrite the newer picture.
    const QString first = photos.addPicture("first.png", Qt::red, {800, 800});
    const QString second = photos.addPicture("second.png", Qt::blue, {40, 40});
    const auto cell = localCell();
    cell->configureWithLocalAsset(*asset(first));
    const qint32 firstRequest = cell->requestId();
    cell->configureWithLocalAsset(*asset(second));
    EXPECT_NE(cell->requestId(), firstRequest);
    // Both thumbnails come; only the latest may show.
    const auto other = localCell();
    // The second cell asks for the first picture too. Once it shows, that thumbnail is known to
    // have been made, and the extra settling gives a late delivery to the cell under test its
    // chance to do harm.
    other->configureWithLocalAsset(*asset(first));
    settleUntil([&] { return !cell->imageView()->image().isNull() && !other->imageView()->image().isNull(); });
    settle();
    EXPECT_EQ(shownColour(*cell), QColor(Qt::blue).rgb());
}

TEST_F(StepUploadCells, AnAssetNotInTheLibraryLeavesTheCellEmpty) {
    const auto cell = localCell();
    // Starts from a cell with a picture and a visible video badge, so the checks below prove that
    // both were cleared and not merely never set.
    cell->configureWithImage(ImageColor::defaultProgram().pixels(), true);
    EXPECT_FALSE(cell->videoContainer()->isHidden());
    cell->configureWithLocalAssetInfo(PHAssetInfo(QUrl::fromLocalFile(photos.filePath("nowhere.png")), photos.filePath("nowhere.png"), 1));
    settle();
    EXPECT_TRUE(cell->imageView()->image().isNull());
    EXPECT_TRUE(cell->videoContainer()->isHidden());
}

TEST_F(StepUploadCells, AVideoCarriesItsBadge) {
    // A non-empty result is the reason the clip could not be made; the test is then skipped, not
    // failed.
    if (const QString why = photos.addVideo("clip.avi"); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    const QString made = photos.filePath("clip.avi");
    const auto cell = localCell();
    const std::optional<PhotoAsset> clip = asset(made);
    ASSERT_TRUE(clip);
    cell->configureWithLocalAsset(*clip);
    EXPECT_FALSE(cell->videoContainer()->isHidden());
}

TEST_F(StepUploadCells, TheFooterReportsItsTwoButtons) {
    StepUploadButtonFooterCell footer;
    RecordingFooter recorder;
    footer.setDelegate(&recorder);
    footer.resize(400, 60);
    footer.show();
    EXPECT_EQ(footer.cancelButton()->titleForState(Button::Normal), "Cancel");
    EXPECT_EQ(footer.uploadButton()->titleForState(Button::Normal), "Upload");
    EXPECT_EQ(ViewLayer::of(footer.backgroundCardView()).maskedCorners(), ViewLayer::MinXMaxYCorner | ViewLayer::MaxXMaxYCorner);
    QTest::mouseClick(footer.uploadButton(), Qt::LeftButton);
    QTest::mouseClick(footer.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(recorder.taps, (QStringList{"upload", "cancel"}));
}

TEST_F(StepUploadCells, ReadAloudStartsOnPlayWithoutRestartAndFollowsTheScreen) {
    TextToSpeechCollectionViewCell cell;
    RecordingSpeech recorder;
    cell.setDelegate(&recorder);
    cell.resize(400, 60);
    cell.show();
    const Image play = ImageColor::bundledImageNamed("play_small");
    const Image pause = ImageColor::bundledImageNamed("pause_button_vector");
    // Two missing pictures would compare equal, so both must have loaded before the comparisons
    // below mean anything.
    ASSERT_FALSE(play.isNull());
    ASSERT_FALSE(pause.isNull());
    EXPECT_EQ(cell.playButton()->imageForState(Button::Normal).pixels(), play.pixels());
    EXPECT_EQ(cell.playButton()->imageForState(Button::Normal).renderingMode(), Image::RenderingMode::AlwaysTemplate);
    EXPECT_TRUE(cell.restartButton()->isHidden());
    EXPECT_EQ(cell.speakerButton()->imageForState(Button::Normal).renderingMode(), Image::RenderingMode::AlwaysTemplate);

    cell.updateImageForPlayButton(true);
    cell.hideRestartButton(false);
    EXPECT_EQ(cell.playButton()->imageForState(Button::Normal).pixels(), pause.pixels());
    EXPECT_EQ(cell.playButton()->imageForState(Button::Normal).renderingMode(), Image::RenderingMode::AlwaysOriginal);
    EXPECT_FALSE(cell.restartButton()->isHidden());
    QTest::mouseClick(cell.playButton(), Qt::LeftButton);
    QTest::mouseClick(cell.restartButton(), Qt::LeftButton);
    ASSERT_EQ(recorder.taps.size(), 2);
    EXPECT_EQ(recorder.taps[0], qMakePair(QStringLiteral("play"), &cell));
    EXPECT_EQ(recorder.taps[1], qMakePair(QStringLiteral("restart"), &cell));
}

}  // namespace
}  // namespace kuldar
