/*
 * Drives the step's media cell through loading, reuse and taps, with pictures from a loopback
 * server that counts its requests. The fixture gives the cell a real ImageManager, and a recording
 * delegate keeps what the cell reports. Most tests configure the cell, process events until the
 * load report arrives and then look at the colour shown. The server runs on the test's own event
 * loop, so nothing can arrive between two calls that do not process events; the checks of the
 * placeholder and of dropped pictures rely on this.
 */
#include "app/activities/steps/AnimatedImageView.h"
#include "app/activities/steps/StepMediaCollectionViewCell.h"
#include "app/content/records/ImageContainerModel.h"
#include "app/content/records/StepVideoModel.h"
#include "app/platform/ImageManager.h"
#include "app/ui/kit/views/ImageColor.h"
#include "tests/app/activities/steps/StepCellsFixture.h"
#include "tests/support/TemporaryFolder.h"

#include <QBuffer>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QTest>

namespace kuldar {
namespace {

// Encodes a picture of one colour in memory. Its size of 8 by 6 is far smaller than the cell's
// box, which the test of the box width relies on.
QByteArray png(const QColor& colour) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Two 4 by 4 frames, red then blue, looping.
QByteArray animatedGif() {
    static const unsigned char bytes[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x04, 0x00, 0x04, 0x00, 0xf0, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x21, 0xf9, 0x04, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x21, 0xff, 0x0b, 0x4e, 0x45, 0x54, 0x53, 0x43, 0x41, 0x50, 0x45,
        0x32, 0x2e, 0x30, 0x03, 0x01, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00, 0x00, 0x02,
        0x04, 0x84, 0x8f, 0x09, 0x05, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00,
        0x04, 0x00, 0x04, 0x00, 0x80, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x02, 0x04, 0x84, 0x8f, 0x09, 0x05, 0x00, 0x3b};
    // The length is passed because the data contains zero bytes; without it the array would end at
    // the first one.
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Keeps the reports in three lists in the order they came. The shared pointers hold the media
// alive, so a later comparison by identity is sound.
class RecordingMedia : public StepMediaCellDelegate {
public:
    void stepMediaCellDidTapContent(const std::shared_ptr<JsonObject>& content, QWidget* from) override { taps.append({content, from}); }
    void stepMediaCellDidPrepareToReuse(const std::shared_ptr<StepVideoModel>& video) override { reused.append(video); }
    void stepMediaCellDidLoadVideo(const std::shared_ptr<StepVideoModel>& video) override { loaded.append(video); }
    QList<QPair<std::shared_ptr<JsonObject>, QWidget*>> taps;
    QList<std::shared_ptr<StepVideoModel>> reused;
    QList<std::shared_ptr<StepVideoModel>> loaded;
};

// Each test gets a fresh server, image folder and cell, so pictures and request counts do not leak
// from one test into another.
class StepMediaCell : public test::StepCellsFixture {
protected:
    void SetUp() override {
        StepCellsFixture::SetUp();
        server.route("/red.png", [this] { return counted(QHttpServerResponse("image/png", png(Qt::red))); });
        server.route("/blue.png", [this] { return counted(QHttpServerResponse("image/png", png(Qt::blue))); });
        server.route("/turning.gif", [this] { return counted(QHttpServerResponse("image/gif", animatedGif())); });
        // This address does answer, but with a 404, so the failing load ends with a proper reply.
        server.route("/gone.png", [this] { return counted(QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound)); });
        // No port is named, so the system picks a free one; plainUrl() is valid only from here on.
        port = server.listen(QHostAddress::LocalHost);
        ASSERT_GT(port, 0);
        images = std::make_unique<ImageManager>(QString::fromStdString((folder.path() / "images").string()));
        cell.setImageManager(images.get());
        cell.resize(500, 300);
        cell.show();
    }
    void TearDown() override {
        // The cell lets go of the manager before the rest is torn down.
        cell.setImageManager(nullptr);
        StepCellsFixture::TearDown();
    }

    // Wraps each route's reply so that a test can prove that nothing was fetched. The handlers run
    // on the test's own thread, so a plain counter is enough.
    QHttpServerResponse counted(QHttpServerResponse response) {
        ++requests;
        return response;
    }
    QString plainUrl(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path); }
    // A picture whose regular size is at the address (the reader would make it https; these are
    // built by hand so the loopback server can answer).
    static std::shared_ptr<ImageContainerModel> picture(const QString& address) {
        auto image = ImageContainerModel::fromJson(QJsonObject{{"regular", QJsonObject{{"url", "https://example.invalid/x.png"}}}});
        image->regular()->setImageUrl(address);
        return image;
    }
    // The preview address is set on the finished record, so it stays the plain loopback address.
    std::shared_ptr<StepVideoModel> video(const QString& preview) const {
        auto made = StepVideoModel::fromJson(QJsonObject{{"youtubeId", "abc"}});
        made->setJsonValue(QStringLiteral("preview"), preview);
        return made;
    }
    QRgb shownColour() const { return cell.mediaImageView()->image().pixels().pixel(0, 0); }
    bool showsPlaceholder() const { return cell.mediaImageView()->image().pixels() == ImageColor::defaultProgram().pixels(); }
    // Waits for a load of its own through the same manager, not for the cell's. The settle()
    // afterwards lets the cell handle what it asked for, which also works when the cell is
    // expected to show and report nothing.
    void waitFor(const QString& address) {
        QFuture<QImage> done = images->loadImageWithURL(QUrl(address));
        settleUntil([&] { return done.isFinished(); });
        settle();
    }

    kq::test::TemporaryFolder folder{"kq-step-media"};
    QHttpServer server;
    int port = 0;
    int requests = 0;
    std::unique_ptr<ImageManager> images;
    RecordingMedia delegate;
    StepMediaCollectionViewCell cell;
};

TEST_F(StepMediaCell, AnImageShowsThePlaceholderUntilItsPictureComes) {
    cell.configureForImage(picture(plainUrl("/red.png")), &delegate, ImageView::ContentMode::ScaleAspectFit,
                           CanvasActivityDisplayMode::Split);
    EXPECT_TRUE(showsPlaceholder());
    EXPECT_EQ(cell.mediaUrl(), plainUrl("/red.png"));
    EXPECT_TRUE(cell.videoContainer()->isHidden());
    // The load report serves as the signal that the picture is in place, so the colour can be
    // checked straight after it.
    settleUntil([&] { return !delegate.loaded.isEmpty(); });
    EXPECT_EQ(shownColour(), QColor(Qt::red).rgb());
    EXPECT_EQ(delegate.loaded, QList<std::shared_ptr<StepVideoModel>>{nullptr}) << "an image cell tells of no video";
    EXPECT_FALSE(cell.mediaImageView()->isAnimating());
}

TEST_F(StepMediaCell, APictureThatCannotComeLeavesThePlaceholder) {
    // Three ways to fail: a server that answers 404, a scheme other than http, and an empty
    // address. One cell takes them all in turn.
    for (const QString& address : {plainUrl("/gone.png"), QStringLiteral("ftp://127.0.0.1/x.png"), QString()}) {
        SCOPED_TRACE(address.toStdString());
        cell.configureForImage(picture(address), &delegate, ImageView::ContentMode::ScaleAspectFit, CanvasActivityDisplayMode::Split);
        // Only the http address has a reply to wait for.
        if (address.startsWith("http")) waitFor(address);
        settle();
        EXPECT_TRUE(showsPlaceholder());
    }
    // A failed load is not reported, so a delegate cannot take it for a finished one.
    EXPECT_TRUE(delegate.loaded.isEmpty());
}

TEST_F(StepMediaCell, APictureForAnAddressNoLongerShownIsDropped) {
    waitFor(plainUrl("/blue.png"));
    cell.configureForImage(picture(plainUrl("/red.png")), &delegate, ImageView::ContentMode::ScaleAspectFit,
                           CanvasActivityDisplayMode::Split);
    // Red was asked for a moment ago and no events have run since, so it is still on its way when
    // the cell moves on to blue.
    cell.configureForImage(picture(plainUrl("/blue.png")), &delegate, ImageView::ContentMode::ScaleAspectFit,
                           CanvasActivityDisplayMode::Split);
    waitFor(plainUrl("/red.png"));
    settleUntil([&] { return !delegate.loaded.isEmpty(); });
    settle();
    EXPECT_EQ(shownColour(), QColor(Qt::blue).rgb());
    // A single report: the dropped picture must not be announced either.
    EXPECT_EQ(delegate.loaded.size(), 1);
}

TEST_F(StepMediaCell, AnAnimatedPicturePlays) {
    cell.configureForImage(picture(plainUrl("/turning.gif")), &delegate, ImageView::ContentMode::ScaleAspectFit,
                           CanvasActivityDisplayMode::Split);
    settleUntil([&] { return !delegate.loaded.isEmpty(); });
    EXPECT_TRUE(cell.mediaImageView()->isAnimating());
    cell.configureForImage(picture(plainUrl("/red.png")), &delegate, ImageView::ContentMode::ScaleAspectFit,
                           CanvasActivityDisplayMode::Split);
    // No events run after the new picture is set, so configuring itself has to stop the animation,
    // before red arrives.
    EXPECT_FALSE(cell.mediaImageView()->isAnimating()) << "the placeholder stops it";
}

TEST_F(StepMediaCell, AVideoShowsItsPreviewOrThePlayerItIsGiven) {
    const auto clip = video(plainUrl("/blue.png"));
    cell.configureForVideo(clip, &delegate, CanvasActivityDisplayMode::Split);
    EXPECT_FALSE(cell.videoContainer()->isHidden());
    settleUntil([&] { return !delegate.loaded.isEmpty(); });
    EXPECT_EQ(delegate.loaded.value(0), clip);
    // The loaded preview is also stored on the video record, which is where StepItemSizes finds
    // the proportions for the item's height.
    ASSERT_TRUE(clip->previewImage());
    EXPECT_EQ(clip->previewImage()->pixel(0, 0), QColor(Qt::blue).rgb());

    const int before = requests;
    auto* player = new QWidget;
    // The cell takes the player into its video container. The preview address is a valid one, so
    // an unchanged request count shows that loading was skipped and had not merely failed.
    cell.configureForVideo(video(plainUrl("/red.png")), &delegate, CanvasActivityDisplayMode::Split, player);
    settle();
    EXPECT_EQ(player->parentWidget(), cell.videoContainer());
    EXPECT_FALSE(cell.videoContainer()->isHidden());
    EXPECT_EQ(requests, before) << "with a player nothing is loaded";
    cell.configureForImage(picture(plainUrl("/red.png")), &delegate, ImageView::ContentMode::ScaleAspectFit,
                           CanvasActivityDisplayMode::Split);
    // Once the cell shows something else the player has no parent and belongs to the caller again,
    // so the test deletes it itself.
    EXPECT_EQ(player->parentWidget(), nullptr) << "the player is let go, not deleted";
    delete player;
}

TEST_F(StepMediaCell, ATapReportsTheContentAndItsContainer) {
    const auto image = picture(plainUrl("/red.png"));
    cell.configureForImage(image, &delegate, ImageView::ContentMode::ScaleAspectFit, CanvasActivityDisplayMode::Split);
    settle();
    // A real click, aimed at the centre of the image container and translated into the cell's
    // coordinates. The video's tap below calls the handler directly.
    QTest::mouseClick(&cell, Qt::LeftButton, {}, cell.imageContainer()->mapTo(&cell, cell.imageContainer()->rect().center()));
    const auto clip = video(plainUrl("/blue.png"));
    cell.configureForVideo(clip, &delegate, CanvasActivityDisplayMode::Split);
    cell.mediaCellTapped();
    ASSERT_EQ(delegate.taps.size(), 2);
    EXPECT_EQ(delegate.taps[0].first, image);
    EXPECT_EQ(delegate.taps[0].second, cell.imageContainer());
    EXPECT_EQ(delegate.taps[1].first, clip);
    EXPECT_EQ(delegate.taps[1].second, cell.videoContainer());
}

// The order matters: the delegate needs the video that is leaving, so it has to be told before the
// cell clears it.
TEST_F(StepMediaCell, ReuseTellsTheDelegateThenForgetsTheMedia) {
    const auto clip = video(plainUrl("/blue.png"));
    cell.configureForVideo(clip, &delegate, CanvasActivityDisplayMode::Split);
    cell.prepareForReuse();
    EXPECT_EQ(delegate.reused, QList<std::shared_ptr<StepVideoModel>>{clip});
    EXPECT_EQ(cell.video(), nullptr);
    EXPECT_EQ(cell.image(), nullptr);
    // With no media left a tap has nothing to report and stays silent.
    cell.mediaCellTapped();
    EXPECT_TRUE(delegate.taps.isEmpty());
}

// A video's preview fills its box as a picture does: the box is the cell's share of the width,
// not the picture's own size (the 8 by 6 pictures here would otherwise be 8 wide).
TEST_F(StepMediaCell, APictureOrAVideosPreviewFillsItsBoxWhateverItsOwnSize) {
    struct Case {
        CanvasActivityDisplayMode mode;
        int cellWidth;
        int boxWidth;
    };
    // Split mode takes 0.9 of the width but stops at 360: 380 gives 342, while 500 would give 450
    // and is held back. Steps-only mode takes 0.6 and has no such limit here, so 1000 gives 600.
    for (const Case c : {Case{CanvasActivityDisplayMode::Split, 500, 360}, Case{CanvasActivityDisplayMode::Split, 380, 342},
                         Case{CanvasActivityDisplayMode::StepsOnly, 500, 300}, Case{CanvasActivityDisplayMode::StepsOnly, 1000, 600}}) {
        SCOPED_TRACE(QStringLiteral("mode %1 at %2").arg(int(c.mode)).arg(c.cellWidth).toStdString());
        EXPECT_EQ(StepMediaCollectionViewCell::mediaBoxWidth(c.cellWidth, c.mode), c.boxWidth);
        cell.resize(c.cellWidth, 300);
        for (const bool isVideo : {true, false}) {
            SCOPED_TRACE(isVideo ? "video" : "picture");
            // The wait below ends when this list is no longer empty, so a report from the round
            // before would end it too early.
            delegate.loaded.clear();
            if (isVideo)
                cell.configureForVideo(video(plainUrl("/blue.png")), &delegate, c.mode);
            else
                cell.configureForImage(picture(plainUrl("/red.png")), &delegate, ImageView::ContentMode::ScaleAspectFit, c.mode);
            settleUntil([&] { return !delegate.loaded.isEmpty(); });
            settle();
            EXPECT_EQ(cell.imageContainer()->width(), c.boxWidth);
            EXPECT_EQ(cell.mediaImageView()->width(), c.boxWidth);
        }
    }
}

// Steps-only mode selects size mode 1 and the others select 0. The two width rules swap priorities
// of 750 and 250 and are never equal, so one of them clearly wins.
TEST_F(StepMediaCell, OnlyTheStepsAloneGiveTheMediaTheRegularWidth) {
    struct Case {
        CanvasActivityDisplayMode mode;
        int sizeMode;
    };
    // The 7 is forced in by a cast; such a value must fall back to size mode 0 as well.
    for (const Case c : {Case{CanvasActivityDisplayMode::EditorOnly, 0}, Case{CanvasActivityDisplayMode::Split, 0},
                         Case{CanvasActivityDisplayMode::StepsOnly, 1}, Case{CanvasActivityDisplayMode(7), 0}}) {
        SCOPED_TRACE(int(c.mode));
        EXPECT_EQ(StepMediaCollectionViewCell::sizeModeForDisplayMode(c.mode), c.sizeMode);
        cell.setConstraintsForDisplayMode(c.mode);
        EXPECT_EQ(cell.mediaWidthRegularPriority(), c.sizeMode == 1 ? 750 : 250);
        EXPECT_EQ(cell.mediaWidthCompactPriority(), c.sizeMode == 1 ? 250 : 750);
    }
}

}  // namespace
}  // namespace kuldar
