#pragma once

#include "app/platform/PhotoAsset.h"
#include "app/programs/form/UploadMediaDelegate.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/popups/presentation/ModalViewController.h"

#include <QUrl>

#include <optional>

namespace kuldar {

class Button;
class ImageView;

// One photo or video of the recording session at full size (fitted into 2048 by 2048). A video
// is read first ("Loading..." meanwhile) and plays from the library's own file, never from a copy;
// the play button shows once it reads. Upload hands the item's local identifier and its length in
// whole seconds (0 for a photo) to the delegate. Main thread only.
class PreviewViewController : public ModalViewController {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("PreviewViewController");
    static constexpr int imageSide = 2048;
    static constexpr int playButtonSide = 72;

    explicit PreviewViewController(QWidget* parent = nullptr);
    ~PreviewViewController() override;

    const std::optional<PhotoAsset>& asset() const { return asset_; }
    void setAsset(const PhotoAsset& asset) { asset_ = asset; }
    UploadMediaDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(UploadMediaDelegate* delegate) { delegate_.set(delegate); }
    // The file the play button plays; empty until the video has been read.
    const QUrl& videoUrl() const { return videoUrl_; }

    ImageView* previewImage() const { return previewImage_; }
    Button* playButton() const { return playButton_; }

    void presentImagesWithAsset(const PhotoAsset& asset);
    void requestVideoWithAsset(const PhotoAsset& asset);
    void playButtonTapped();
    void uploadTapped();

    bool prefersStatusBarHidden() const override { return true; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void videoRead(std::optional<double> seconds);
    void sendUpload(double seconds);

    std::optional<PhotoAsset> asset_;
    WeakDelegate<UploadMediaDelegate> delegate_;
    ImageView* previewImage_;
    Button* playButton_;
    QUrl videoUrl_;
    std::optional<double> videoSeconds_;
    bool readingVideo_ = false;
    bool uploadWaiting_ = false;
};

}  // namespace kuldar
