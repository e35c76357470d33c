#pragma once

#include "app/browse/details/strip/ContentDetailsMediaModel.h"
#include "app/browse/details/strip/ContentDetailsMediaPreviewCellDelegate.h"
#include "app/browse/lists/ContentDetailBaseCollectionViewCell.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegate.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/kit/views/Image.h"

#include <QList>
#include <QPointer>

#include <variant>

namespace kuldar {

class CollectionView;
class ImageManager;

// The media strip at the top of a program's or an activity's details: up to five pictures side
// by side in a grid of its own (one picture takes the whole width), each a
// ContentMediaCollectionViewCell. A tap on a picture that has come goes to the delegate (held
// weakly). The layout is "ContentDetailsMediaPreviewCell" (registerNib).
class ContentDetailsMediaPreviewCell : public ContentDetailBaseCollectionViewCell,
                                       public CollectionViewDataSource,
                                       public CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    // A media item: a details record, a picture's address or a picture.
    using Media = std::variant<ContentDetailsMediaModel, QString, Image>;
    static constexpr int maximumItems = 5;
    static constexpr int itemWidth = 200;

    static void registerNib();
    explicit ContentDetailsMediaPreviewCell(QWidget* parent = nullptr);

    void awakeFromNib() override;
    void configureForImages(const QStringList& imagePaths, ContentDetailsMediaPreviewCellDelegate* delegate);
    // The video's picture, or "defaultProgram" without one.
    void configureForVideo(const std::optional<QString>& thumbnailUrl, ContentDetailsMediaPreviewCellDelegate* delegate);
    void configureForContentDetailMedia(const QList<ContentDetailsMediaModel>& media, ContentDetailsMediaPreviewCellDelegate* delegate);
    // One picture of the application's own (a program's canvas picture when it has none).
    void configureWithPicture(const Image& picture, ContentDetailsMediaPreviewCellDelegate* delegate);
    void reload();

    const QList<Media>& contentMedia() const { return contentMedia_; }
    bool isVideo() const { return isVideo_; }
    CollectionView* imageCollectionView() const;
    void setImageCollectionView(CollectionView* view);
    ContentDetailsMediaPreviewCellDelegate* delegate() const { return delegate_.get(); }
    // Not owned; the items' pictures load through it (the shared manager unless set).
    void setImageManager(ImageManager* manager) { imageManager_ = manager; }

    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

protected:
    void layoutSubviews() override;

private:
    void setMedia(QList<Media> media, ContentDetailsMediaPreviewCellDelegate* delegate);

    QPointer<CollectionView> imageCollectionView_;
    QList<Media> contentMedia_;
    bool isVideo_ = false;
    WeakDelegate<ContentDetailsMediaPreviewCellDelegate> delegate_;
    ImageManager* imageManager_ = nullptr;
};

}  // namespace kuldar
