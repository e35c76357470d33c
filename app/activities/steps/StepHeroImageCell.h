#pragma once

#include "app/ui/kit/cells/CollectionViewCell.h"

namespace kuldar {

class ImageManager;
class ImageView;

// A step's wide picture over a grey placeholder; a picture that comes for an address the cell no
// longer shows is dropped.
class StepHeroImageCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr double crossDissolveSeconds = 0.3;

    explicit StepHeroImageCell(QWidget* parent = nullptr);

    void configureWithHeroImageUrl(const QString& url);

    // Not owned; the shared manager unless set.
    void setImageManager(ImageManager* manager) { imageManager_ = manager; }

    const QString& imageUrl() const { return imageUrl_; }
    ImageView* imageView() const { return imageView_; }

private:
    QString imageUrl_;
    ImageView* imageView_;
    ImageManager* imageManager_ = nullptr;
};

}  // namespace kuldar
