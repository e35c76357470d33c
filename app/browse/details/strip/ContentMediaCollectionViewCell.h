#pragma once

#include "app/ui/kit/cells/CollectionViewCell.h"

#include <QPointer>
#include <QString>

#include <cstdint>

namespace kuldar {

class ActivityIndicatorView;
class Image;
class ImageManager;
class ImageView;

// One picture of the details' media strip: a web picture (through the image cache, with a
// spinner until it has come), a file on this machine, a photo-library item or a given image; a
// video shows the play mark over it. A picture that fails shows "defaultProgram"; a picture that
// comes for an earlier address of a reused cell is dropped.
class ContentMediaCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("mediaCellIdentifier");
    static constexpr double crossDissolveSeconds = 0.3;

    explicit ContentMediaCollectionViewCell(QWidget* parent = nullptr);

    bool isVideo() const { return isVideo_; }
    void setIsVideo(bool isVideo) { isVideo_ = isVideo; }
    const QString& imagePath() const { return imagePath_; }

    void configureWithImage(const Image& image);
    void configureWithImagePath(const QString& path);
    void configureLocalMedia(const QString& filePath);
    void configureLocalMediaFromLibrary(const QString& localIdentifier, bool isVideo);

    // Not owned; the shared manager unless set.
    void setImageManager(ImageManager* manager) { imageManager_ = manager; }

    ImageView* mediaImageView() const { return mediaImageView_; }
    QWidget* videoContainer() const { return videoContainer_; }
    ActivityIndicatorView* activityIndicator() const { return activityIndicator_; }

protected:
    void layoutSubviews() override;

private:
    struct Ticket {
        QPointer<ContentMediaCollectionViewCell> cell;
        std::uint64_t number = 0;
        bool isCurrent() const;
    };
    Ticket beginConfiguration();
    void showDefaultProgram();
    void setImageDissolving(const Image& image);

    ImageView* mediaImageView_;
    QWidget* videoContainer_;
    ActivityIndicatorView* activityIndicator_;
    QString imagePath_;
    bool isVideo_ = false;
    std::uint64_t configuration_ = 0;
    ImageManager* imageManager_ = nullptr;
};

}  // namespace kuldar
