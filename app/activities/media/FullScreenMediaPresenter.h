#pragma once

#include "app/activities/media/PhotoGalleryViewControllerDelegate.h"
#include "app/platform/Error.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace kuldar {

class DisplayPhoto;
class ImageContainerModel;
class ImageManager;
class PHAssetInfo;
class VideoPlayerViewController;
class ViewController;
class YouTubeVideoPlayerViewController;
class YoutubePlayable;

// Opens one photo or video at full size from the view that was tapped: images in the photo
// viewer (large size, else regular, from the image cache), photo-library items and local videos
// by their kind, remote ".mp4" files in the video player's own window, other remote videos behind
// a sheet that offers the browser, and videos of the video site inline in the tapped view (online
// only). The presenter lives as long as its creator keeps it; the viewers run on their own.
//
// Main thread only.
class FullScreenMediaPresenter : public QObject, public PhotoGalleryViewControllerDelegate {
    Q_OBJECT
public:
    // Whether the content service is reachable, and the error shown when it is not; the content
    // service client's unless set (tests set their own).
    struct Network {
        std::function<bool()> isOnline;
        std::function<Error()> noConnectionError;
    };
    static void setNetwork(Network network);
    // Not owned; the shared manager when none.
    static void setImageManager(ImageManager* manager);

    static std::unique_ptr<FullScreenMediaPresenter> initWithImages(std::shared_ptr<ImageContainerModel> images,
                                                                    ViewController* presenting, QWidget* element);
    static std::unique_ptr<FullScreenMediaPresenter> initWithLocalAsset(std::shared_ptr<PHAssetInfo> asset, ViewController* presenting,
                                                                        QWidget* element);
    static std::unique_ptr<FullScreenMediaPresenter> initWithLocalVideoUrl(const QUrl& file, ViewController* presenting,
                                                                           QWidget* element);
    static std::unique_ptr<FullScreenMediaPresenter> initWithVideoUrl(const QString& videoUrl, ViewController* presenting,
                                                                      QWidget* element);
    static std::unique_ptr<FullScreenMediaPresenter> initWithYoutubeContent(std::shared_ptr<YoutubePlayable> content,
                                                                            ViewController* presenting, QWidget* element);
    ~FullScreenMediaPresenter() override;

    virtual void show();
    // Stops and removes an inline video-site player; with `forget` it is dropped as well.
    void dismiss(bool forget);
    // This presenter keeps no player to reuse: always none.
    VideoPlayerViewController* playerFromURL(const QUrl& url) const;
    YouTubeVideoPlayerViewController* youTubePlayerController() const;

    ViewController* presentingViewController() const;
    QWidget* presentingElement() const { return element_; }

    QWidget* referenceViewForPhoto(PhotoGalleryViewController& viewer, const DisplayPhoto& photo) override;
    QString titleForPhoto(PhotoGalleryViewController& viewer, const DisplayPhoto& photo) override;
    void photosViewControllerWillDismiss(PhotoGalleryViewController& viewer) override;

    // "This video can't be played ..." with the application's name in it.
    static QString unplayableVideoMessage();
    // Remote files that play in the application: an exact, case-sensitive ".mp4" ending.
    static bool playsInApp(const QString& videoUrl);

protected:
    FullScreenMediaPresenter(ViewController* presenting, QWidget* element);

    // A new player of the file or address in its own window.
    void playInWindow(const QUrl& url);
    // The single-photo viewer wrapped in a stack without a bar, presented over everything.
    PhotoGalleryViewController* presentViewer(const DisplayPhoto& photo, bool hideTitlebar);
    // The image of the tapped view, when it is an image view.
    static std::optional<QImage> elementImage(QWidget* element);
    static bool isOnline();

    QPointer<ViewController> presenting_;
    QPointer<QWidget> element_;

private:
    void presentImages();
    void presentVideo();
    void showUnplayableSheet();
    void downloadImage(const QUrl& large, const QUrl& regular, QPointer<PhotoGalleryViewController> viewer);

    std::shared_ptr<ImageContainerModel> images_;
    std::shared_ptr<PHAssetInfo> localAsset_;
    QUrl localVideoUrl_;
    std::optional<QString> videoUrl_;
    std::shared_ptr<YoutubePlayable> youtubeContent_;
    QPointer<YouTubeVideoPlayerViewController> youTubePlayer_;
};

}  // namespace kuldar
