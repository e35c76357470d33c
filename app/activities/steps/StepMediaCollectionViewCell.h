#pragma once

#include "app/activities/steps/StepBaseCollectionViewCell.h"
#include "app/activities/steps/StepMediaBox.h"
#include "app/activities/steps/StepMediaCellDelegate.h"
#include "app/ui/kit/base/CanvasActivityDisplayMode.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/kit/views/ImageView.h"

#include <QString>

namespace kuldar {

class AnimatedImageView;
class ImageContainerModel;
class ImageManager;
class StepVideoModel;

// One image or video of a step. An image shows its regular size; a video shows its preview
// picture, or the player the steps screen hands in while a viewer plays it. The placeholder
// "defaultProgram" stays until the picture has come (and when it cannot come); a picture that
// comes for an address the cell no longer shows is dropped. Animated pictures play.
class StepMediaCollectionViewCell : public StepBaseCollectionViewCell {
    Q_OBJECT
public:
    // The media's width is held to this unless the display mode lets it take the whole card.
    static constexpr int compactMediaWidth = 360;
    static constexpr int requiredPriority = 750;
    static constexpr int optionalPriority = 250;

    explicit StepMediaCollectionViewCell(QWidget* parent = nullptr);

    // 1 (the regular width) for the steps-only mode, else 0 (compact).
    static int sizeModeForDisplayMode(CanvasActivityDisplayMode mode);
    // Share of the cell's width the media's box takes: 0.9, or 0.6 at the regular width.
    static double mediaWidthFactor(CanvasActivityDisplayMode mode);
    // The width of the box a picture or a video's preview fills in a cell that wide (the steps'
    // sizes give the box its height from the same width), never over compactMediaWidth when compact.
    static int mediaBoxWidth(int cellWidth, CanvasActivityDisplayMode mode);

    void configureForImage(const std::shared_ptr<ImageContainerModel>& image, StepMediaCellDelegate* delegate,
                           ImageView::ContentMode contentMode, CanvasActivityDisplayMode mode);
    // With a player view the cell shows it (the cell takes it) and loads nothing.
    void configureForVideo(const std::shared_ptr<StepVideoModel>& video, StepMediaCellDelegate* delegate, CanvasActivityDisplayMode mode,
                           QWidget* playerView = nullptr);
    void setConstraintsForDisplayMode(CanvasActivityDisplayMode mode);
    void loadMedia();
    // The downloaded picture and its bytes (for an animation); the video keeps it as its preview.
    void setImage(const QImage& image, const QByteArray& data);
    void mediaCellTapped();
    // The list calls it before it hands the cell out again.
    void prepareForReuse();

    // Not owned; the shared manager unless set.
    void setImageManager(ImageManager* manager) { imageManager_ = manager; }

    const QString& mediaUrl() const { return mediaUrl_; }
    const std::shared_ptr<ImageContainerModel>& image() const { return image_; }
    const std::shared_ptr<StepVideoModel>& video() const { return video_; }
    StepMediaCellDelegate* delegate() const { return delegate_.get(); }
    AnimatedImageView* mediaImageView() const { return mediaImageView_; }
    QWidget* videoContainer() const { return videoContainer_; }
    QWidget* imageContainer() const { return imageContainer_; }
    int mediaWidthCompactPriority() const { return compactPriority_; }
    int mediaWidthRegularPriority() const { return regularPriority_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The press is taken so that its release comes back here.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void clearPlayer();
    void fitMediaBox();

    StepMediaBox* imageContainer_;
    AnimatedImageView* mediaImageView_;
    QWidget* videoContainer_;
    QString mediaUrl_;
    std::shared_ptr<ImageContainerModel> image_;
    std::shared_ptr<StepVideoModel> video_;
    WeakDelegate<StepMediaCellDelegate> delegate_;
    ImageManager* imageManager_ = nullptr;
    CanvasActivityDisplayMode mode_ = CanvasActivityDisplayMode::EditorOnly;
    int compactPriority_ = requiredPriority;
    int regularPriority_ = optionalPriority;
};

}  // namespace kuldar
