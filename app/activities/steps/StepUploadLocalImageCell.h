#pragma once

#include "app/activities/steps/StepBaseCollectionViewCell.h"

#include <QImage>
#include <QString>

namespace kuldar {

class AdjustableFontLabel;
class ImageView;
class PHAssetInfo;
class PhotoAsset;
class PhotoLibrary;

// The photo or video picked from the photo library for an answer, as a thumbnail under the
// title "Upload To Program", with a badge for a video. Thumbnails are asked for at 250 by 250
// and kept by the asset's local identifier, so a grid does not read a file twice; a thumbnail
// that comes for an earlier request of a reused cell is dropped.
class StepUploadLocalImageCell : public StepBaseCollectionViewCell {
    Q_OBJECT
public:
    static constexpr int thumbnailSize = 250;
    static constexpr double crossDissolveSeconds = 0.3;

    explicit StepUploadLocalImageCell(QWidget* parent = nullptr);

    void configureWithImage(const QImage& image, bool forVideo);
    // The library's asset of the info's local identifier; none found leaves the cell empty.
    void configureWithLocalAssetInfo(const PHAssetInfo& info);
    void configureWithLocalAsset(const PhotoAsset& asset);

    // Not owned; the shared library unless set.
    void setPhotoLibrary(PhotoLibrary* library) { library_ = library; }
    // Forgets every kept thumbnail.
    static void clearThumbnailCache();

    ImageView* imageView() const { return imageView_; }
    AdjustableFontLabel* titleLabel() const { return titleLabel_; }
    QWidget* videoContainer() const { return videoContainer_; }
    qint32 requestId() const { return requestId_; }

private:
    void showThumbnail(const QImage& image, bool dissolve);

    ImageView* imageView_;
    AdjustableFontLabel* titleLabel_;
    QWidget* videoContainer_;
    PhotoLibrary* library_ = nullptr;
    qint32 requestId_ = 0;
};

}  // namespace kuldar
