// The media row: which preview a program gets, the real pictures and videos it shows (files in a
// folder of the test's own, service pictures from a loopback server), its button and its taps.
#include "app/content/records/ContentModel.h"
#include "app/platform/ImageManager.h"
#include "app/programs/form/EditProgramMediaCell.h"
#include "app/programs/form/EditProgramMediaPreview.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "tests/app/platform/PhotoFolder.h"
#include "tests/app/programs/form/ProgramFormFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SpinUntil.h"

#include <QBuffer>
#include <QHttpServer>
#include <QHttpServerResponse>

namespace kuldar::test {
namespace {

using Source = EditProgramMediaPreview::Source;

// Encodes an 8 by 6 picture of one colour in memory, so the loopback server can answer with real
// image bytes without a file on disk. PNG is lossless, which lets a test compare a decoded pixel
// with the exact colour.
QByteArray png(const QColor& colour) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes straight into bytes, so the array is declared first and outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Keeps the taps in order, each with the widget passed as sender, so a test can compare the whole
// history in one go.
class RecordingMediaDelegate : public EditProgramMediaCellDelegate {
public:
    void mediaCellDidTapUploadMediaFromSender(QWidget* sender) override { taps.append({"upload", sender}); }
    void mediaCellDidTapContentFromSender(QWidget* sender) override { taps.append({"content", sender}); }
    QList<QPair<QString, QWidget*>> taps;
};

// Content that has nothing but an asset record. Callers fill in the address or the identifier, or
// leave both empty to get a record that points at no media.
std::shared_ptr<ContentModel> withAsset(const QUrl& url, const QString& id, int type) {
    auto content = std::make_shared<ContentModel>();
    content->setAssetInfo(std::make_shared<PHAssetInfo>(url, id, type));
    return content;
}

// Content known only by its service fields, with no asset record. An empty argument is still set,
// so the preview has to treat an empty address as absent: a video with an empty full image falls
// to its thumbnail.
std::shared_ptr<ContentModel> onService(const QString& mediaType, const QString& media, const QString& thumbnail,
                                        const QString& fullImage) {
    auto content = std::make_shared<ContentModel>();
    content->setMediaType(mediaType);
    content->setMedia(media);
    content->setThumbnail(thumbnail);
    content->setFullImage(fullImage);
    return content;
}

// One row of the preview table. The url is compared as text, so an empty string here expects an
// empty address, as for the local identifier rows.
struct PreviewCase {
    const char* what;
    std::shared_ptr<ContentModel> content;
    Source source;
    QString url;
    bool badge;
};

// The table also fixes which field wins. The clip.mp4 file is given the Image type and must still
// come out as a video file with a badge, and a service picture with both t.jpg and f.jpg must take
// f.jpg.
TEST(EditProgramMediaPreviewTest, EachProgramGetsOnePreview) {
    const QString clip = QStringLiteral("https://media.example/clip.mp4");
    const PreviewCase cases[] = {
        {"a video by its local identifier", withAsset({}, "/photos/clip.mp4", PHAssetInfo::Video), Source::LocalIdentifier, "", true},
        {"a picture by its local identifier", withAsset({}, "/photos/a.png", PHAssetInfo::Image), Source::LocalIdentifier, "", false},
        {"a video file, whatever type it was given", withAsset(QUrl("file:///tmp/clip.mp4"), "", PHAssetInfo::Image), Source::VideoFile,
         "file:///tmp/clip.mp4", true},
        {"a picture file", withAsset(QUrl("file:///tmp/a.jpg"), "", PHAssetInfo::Image), Source::LocalImageUrl, "file:///tmp/a.jpg", false},
        {"a picture on the web", withAsset(QUrl("https://media.example/a.jpg"), "", PHAssetInfo::Image), Source::RemoteImage,
         "https://media.example/a.jpg", false},
        {"a video on the service shows its thumbnail", onService("video/mp4", clip, "https://media.example/t.jpg", ""), Source::RemoteImage,
         "https://media.example/t.jpg", true},
        {"a picture on the service shows its full size", onService("image/png", "", "https://media.example/t.jpg", "https://media.example/f.jpg"),
         Source::RemoteImage, "https://media.example/f.jpg", false},
        {"an empty media record is no media", withAsset({}, "", PHAssetInfo::Unknown), Source::DefaultProgram, "", false},
        {"nothing", std::make_shared<ContentModel>(), Source::DefaultProgram, "", false},
    };
    // The checks do not stop the loop, so one wrong row does not hide the others; the row's text
    // names it in the failure.
    for (const PreviewCase& c : cases) {
        const EditProgramMediaPreview preview = EditProgramMediaPreview::forContent(*c.content);
        EXPECT_EQ(preview.source, c.source) << c.what;
        EXPECT_EQ(preview.url.toString(), c.url) << c.what;
        EXPECT_EQ(preview.showsVideoBadge, c.badge) << c.what;
    }
}

class MediaCell : public ProgramFormFixture {
protected:
    // The base set-up comes first because row() needs its root view and registered layouts. The
    // image manager is handed over before a test configures the cell, as service pictures are
    // loaded through it.
    void SetUp() override {
        ProgramFormFixture::SetUp();
        server.route("/red.png", [] { return QHttpServerResponse("image/png", png(Qt::red)); });
        server.route("/gone.png", [] { return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound); });
        // No port is asked for, so the system picks a free one and test runs side by side do not
        // collide. served() builds its addresses from the number kept here.
        port = server.listen(QHostAddress::LocalHost);
        // A fatal failure in SetUp keeps the test body from running, so no test works with a null
        // cell or a dead address.
        ASSERT_GT(port, 0);
        images = std::make_unique<ImageManager>(photos.filePath("cache"));
        cell = row<EditProgramMediaCell>("EditProgramMediaCell", QSize(480, 225));
        ASSERT_TRUE(cell);
        cell->setImageManager(images.get());
    }
    QString served(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path); }
    // Copies the view's current image into a mutable member, so that a const method can return a
    // reference. The next call overwrites it, so do not hold the result across calls.
    const Image& shown() const {
        shownImage = cell->outlets().mediaImageView->image();
        return shownImage;
    }
    // Compares pixels, not identity: any image with the placeholder's content counts as the
    // placeholder.
    bool showsPlaceholder() const { return shown().pixels() == ImageColor::defaultProgram().pixels(); }
    // Runs the queue and Qt's events until the preview is no longer the placeholder.
    void settleUntilShown() {
        // settle() sits inside the condition because the main queue is manual, and a finished load
        // can need another run of it. Any picture other than the placeholder ends the wait,
        // including one left from an earlier configure.
        spinUntil([&] {
            settle();
            return !showsPlaceholder();
        });
    }
    // Samples the middle pixel, away from the edges. For an 8 by 6 picture that is (4, 3).
    QRgb shownColour() const { return shown().pixels().pixel(shown().pixels().width() / 2, shown().pixels().height() / 2); }
    // isHidden() reads the badge's own flag, so the answer does not depend on whether its parents
    // are on screen.
    bool badgeShown() const { return !cell->outlets().videoContainer->isHidden(); }

    // Members are destroyed in reverse order, so the image manager goes before the server it loads
    // from and before the folder that holds its cache path.
    PhotoFolder photos;
    QHttpServer server;
    int port = 0;
    std::unique_ptr<ImageManager> images;
    RecordingMediaDelegate delegate;
    // Parented to the root view by row(), so this pointer does not own the cell.
    EditProgramMediaCell* cell = nullptr;
    mutable Image shownImage;
};

TEST_F(MediaCell, LocalPicturesShowAndBrokenOrMissingFilesShowThePlaceholder) {
    const QString red = photos.addPicture("red.png", Qt::red);
    cell->configureForContent(withAsset(QUrl::fromLocalFile(red), "", PHAssetInfo::Image), &delegate);
    settleUntilShown();
    EXPECT_EQ(shownColour(), QColor(Qt::red).rgb());
    EXPECT_FALSE(badgeShown());

    const QString green = photos.addPicture("green.jpg", Qt::green);
    cell->configureForContent(withAsset({}, green, PHAssetInfo::Image), &delegate);
    settleUntilShown();
    // JPEG is lossy, so green is checked against a threshold where the PNG above is compared
    // exactly.
    EXPECT_GT(QColor(shownColour()).green(), 200) << "by local identifier";

    const QString broken = photos.addFile("broken.png", "not a picture");
    // Adding and then removing the file gives a path in the folder with nothing behind it.
    photos.addPicture("gone.png", Qt::blue);
    photos.remove("gone.png");
    for (const QString& path : {broken, photos.filePath("gone.png")}) {
        SCOPED_TRACE(path.toStdString());
        // Each turn puts the red picture back first, so the placeholder seen at the end cannot be
        // one left over from the path before.
        cell->configureForContent(withAsset(QUrl::fromLocalFile(red), "", PHAssetInfo::Image), &delegate);
        settleUntilShown();
        cell->configureForContent(withAsset({}, path, PHAssetInfo::Image), &delegate);
        // settleUntilShown() would not do here: it waits for the placeholder to go away, and this
        // case expects it to stay.
        settle();
        EXPECT_TRUE(showsPlaceholder());
    }
}

TEST_F(MediaCell, AVideoFileShowsItsFirstFrameUnderThePlayBadge) {
    const QString problem = photos.addVideo("clip.avi", "red");
    // addVideo() answers with a text when it could not make the clip. The test is then skipped,
    // including the bad file part below.
    if (!problem.isEmpty()) GTEST_SKIP() << problem.toStdString();
    cell->configureForContent(withAsset(QUrl::fromLocalFile(photos.filePath("clip.avi")), "", PHAssetInfo::Video), &delegate);
    // Checked before waiting for the frame, because the badge follows the content and not the
    // decoding.
    EXPECT_TRUE(badgeShown());
    settleUntilShown();
    EXPECT_GT(QColor(shownColour()).red(), 200);
    screenshot(*window, "program-media-row-video");

    photos.addFile("bad.avi", "RIFF but not a video");
    cell->configureForContent(withAsset(QUrl::fromLocalFile(photos.filePath("bad.avi")), "", PHAssetInfo::Video), &delegate);
    // Waits the other way round from settleUntilShown(), since the red frame of the first clip may
    // still be on show.
    spinUntil([&] {
        settle();
        return showsPlaceholder();
    });
    // A frame that cannot be read costs the picture but not the badge: the content is still a
    // video.
    EXPECT_TRUE(badgeShown());
}

TEST_F(MediaCell, ServicePicturesComeThroughTheImageManagerAndAFailureShowsThePlaceholder) {
    cell->configureForContent(onService("image/png", "", "", served("/red.png")), &delegate);
    settleUntilShown();
    EXPECT_EQ(shownColour(), QColor(Qt::red).rgb());

    // Kept in memory: shown at once.
    cell->configureForContent(std::make_shared<ContentModel>(), &delegate);
    // There is no settle() before this check, so the old picture must be dropped within the
    // configure call. It also proves that the red seen next is newly set.
    EXPECT_TRUE(showsPlaceholder());
    cell->configureForContent(onService("video/mp4", served("/clip.mp4"), served("/red.png"), ""), &delegate);
    // The thumbnail has the same address as the picture loaded above. Nothing runs between
    // configure and this check, so a load that needed the queue would fail it.
    EXPECT_EQ(shownColour(), QColor(Qt::red).rgb()) << "a video's thumbnail from memory";
    EXPECT_TRUE(badgeShown());

    cell->configureForContent(onService("image/png", "", "", served("/gone.png")), &delegate);
    // Asks for the same address again to get a future to wait on. The placeholder alone proves
    // little, as it can be showing before the server has answered.
    QFuture<QImage> failed = images->loadImageWithURL(QUrl(served("/gone.png")));
    spinUntil([&] {
        settle();
        return failed.isFinished() && showsPlaceholder();
    });
    EXPECT_TRUE(showsPlaceholder());
}

TEST_F(MediaCell, TitleAndTapsFollowWhetherThereIsMedia) {
    auto bare = std::make_shared<ContentModel>();
    cell->configureForContent(bare, &delegate);
    const EditProgramMediaCell::Outlets& outlets = cell->outlets();
    EXPECT_EQ(outlets.uploadButton->titleForState(Button::Normal), "Upload Video or Image");
    EXPECT_TRUE(showsPlaceholder());
    // Without media, the area around the button and the button itself both report an upload, and
    // both name the button as sender.
    cell->uploadAreaTapped();
    outlets.uploadButton->click();

    auto posted = std::make_shared<ContentModel>();
    // A media address is enough to change the title; no media type or asset is set. The asset
    // further down does the same with no address on the service.
    posted->setMedia("https://media.example/clip.mp4");
    cell->configureForContent(posted, &delegate);
    EXPECT_EQ(outlets.uploadButton->titleForState(Button::Normal), "Replace Video or Image");
    // The same tap now reports the content, with the image view as sender.
    cell->uploadAreaTapped();
    cell->configureForContent(withAsset(QUrl("file:///tmp/a.png"), "", PHAssetInfo::Image), &delegate);
    EXPECT_EQ(outlets.uploadButton->titleForState(Button::Normal), "Replace Video or Image");

    const QList<QPair<QString, QWidget*>> expected{{"upload", outlets.uploadButton},
                                                   {"upload", outlets.uploadButton},
                                                   {"content", outlets.mediaImageView}};
    EXPECT_EQ(delegate.taps, expected);

    const ViewLayer* corners = ViewLayer::find(outlets.buttonContainer);
    ASSERT_TRUE(corners);
    EXPECT_EQ(corners->cornerRadius(), 4);
    // Y grows downwards, so the two MaxY corners are the lower ones and the upper edge stays
    // square.
    EXPECT_EQ(corners->maskedCorners(), ViewLayer::MinXMaxYCorner | ViewLayer::MaxXMaxYCorner);
}

TEST_F(MediaCell, TheUploadFormsRowKeepsItsTitleAndHidesTheBadgeFirst) {
    auto* upload = row<EditProgramMediaCell>(EditProgramMediaCell::uploadNibName, QSize(480, 225));
    ASSERT_TRUE(upload);
    // Shows the badge by hand first, so that finding it hidden afterwards is the work of the
    // configure call.
    upload->outlets().videoContainer->show();
    auto posted = std::make_shared<ContentModel>();
    posted->setMedia("https://media.example/a.png");
    upload->configureForUploadContent(posted, &delegate);
    // The content has media, which would turn the title to Replace in the other form; here it must
    // stay as it was.
    EXPECT_EQ(upload->outlets().uploadButton->titleForState(Button::Normal), "Upload Video or Image");
    EXPECT_TRUE(upload->outlets().videoContainer->isHidden());
}

}  // namespace
}  // namespace kuldar::test
