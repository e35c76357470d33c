/*
 * Fills a details cell with a sideways-scrolling grid of pictures and acts as that grid's data
 * source and delegate. The configure methods turn their input into a list of Media variants and
 * pass it to setMedia, which stores list and delegate and reloads the grid. The grid then asks
 * back for the count, sizes and cells, and configureItem picks the loading call for each variant.
 * Taps travel the other way, from the grid through didSelectItemAtIndexPath to the weakly held
 * delegate.
 */
#include "app/browse/details/strip/ContentDetailsMediaPreviewCell.h"

#include "app/browse/details/strip/ContentMediaCollectionViewCell.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/MainScreen.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

namespace kuldar {

namespace {

QList<QObject*> previewCell(QObject*) {
    auto* cell = new ContentDetailsMediaPreviewCell;
    auto* card = new QWidget(cell->contentView());
    card->setObjectName(QStringLiteral("backgroundCardView"));
    ViewQuadrilateral::setBackgroundColor(card, QColor(Qt::white));
    auto* grid = new CollectionView(card);
    grid->setObjectName(QStringLiteral("imageCollectionView"));
    grid->collectionViewLayout().setScrollDirection(CollectionViewFlowLayout::ScrollDirection::Horizontal);
    grid->collectionViewLayout().setMinimumLineSpacing(0);
    grid->collectionViewLayout().setMinimumInteritemSpacing(0);
    // Card and grid are handed over before awakeFromNib, which rounds the card and connects the
    // grid; without a grid it returns early and nothing would be connected.
    cell->setBackgroundCardView(card);
    cell->setImageCollectionView(grid);
    cell->awakeFromNib();
    return {cell};
}

// Each item as its kind asks: a record by the first source it has.
void configureItem(ContentMediaCollectionViewCell& item, const ContentDetailsMediaPreviewCell::Media& media) {
    // The order of the tests is the order of preference: a record with both a web address and a
    // local path loads from the web. A record with no source at all shows the default program
    // picture.
    if (const auto* model = std::get_if<ContentDetailsMediaModel>(&media)) {
        if (model->remoteLink)
            item.configureWithImagePath(*model->remoteLink);
        else if (model->localAssetId)
            item.configureLocalMediaFromLibrary(*model->localAssetId, model->isVideo);
        else if (model->localPath)
            item.configureLocalMedia(*model->localPath);
        else
            item.configureWithImage(ImageColor::defaultProgram());
    } else if (const auto* image = std::get_if<Image>(&media)) {
        item.configureWithImage(*image);
    } else {
        // Only the QString alternative is left here, so std::get cannot throw.
        item.configureWithImagePath(std::get<QString>(media));
    }
}

}  // namespace

void ContentDetailsMediaPreviewCell::registerNib() { Nib::registerNib(ReusableCell::identifierOf(staticMetaObject), previewCell); }

ContentDetailsMediaPreviewCell::ContentDetailsMediaPreviewCell(QWidget* parent) : ContentDetailBaseCollectionViewCell(parent) {}

CollectionView* ContentDetailsMediaPreviewCell::imageCollectionView() const { return imageCollectionView_; }

void ContentDetailsMediaPreviewCell::setImageCollectionView(CollectionView* view) { imageCollectionView_ = view; }

void ContentDetailsMediaPreviewCell::awakeFromNib() {
    ContentDetailBaseCollectionViewCell::awakeFromNib();
    if (QWidget* card = backgroundCardView()) ViewQuadrilateral::maskTopLeftRightDefaultCornerRadius(card);
    if (!imageCollectionView_) return;
    imageCollectionView_->setDataSource(this);
    imageCollectionView_->setDelegate(this);
    imageCollectionView_->registerClass<ContentMediaCollectionViewCell>(ContentMediaCollectionViewCell::reuseIdentifier);
    // At a screen scale of 2, half a point is one device pixel; at other scales the border is a
    // full point.
    ViewQuadrilateral::makeBordered(imageCollectionView_, MainScreen::scale() == 2 ? 0.5 : 1.0, TrovColor::quevGray().toQColor());
}

void ContentDetailsMediaPreviewCell::setMedia(QList<Media> media, ContentDetailsMediaPreviewCellDelegate* delegate) {
    // Read before the list is replaced: a strip that already had items reloads only its section,
    // while a first fill reloads the whole grid.
    const bool hadMedia = !contentMedia_.isEmpty();
    contentMedia_ = std::move(media);
    delegate_.set(delegate);
    if (hadMedia) reload();
    else if (imageCollectionView_) imageCollectionView_->reloadData();
}

void ContentDetailsMediaPreviewCell::configureForImages(const QStringList& imagePaths, ContentDetailsMediaPreviewCellDelegate* delegate) {
    isVideo_ = false;
    // Each path becomes a Media holding a QString, which configureItem loads as a picture address.
    setMedia(QList<Media>(imagePaths.begin(), imagePaths.end()), delegate);
}

void ContentDetailsMediaPreviewCell::configureForVideo(const std::optional<QString>& thumbnailUrl,
                                                       ContentDetailsMediaPreviewCellDelegate* delegate) {
    isVideo_ = true;
    // There is one item with or without a thumbnail, so a video's picture takes the full width.
    setMedia({thumbnailUrl ? Media(*thumbnailUrl) : Media(ImageColor::defaultProgram())}, delegate);
}

void ContentDetailsMediaPreviewCell::configureForContentDetailMedia(const QList<ContentDetailsMediaModel>& media,
                                                                    ContentDetailsMediaPreviewCellDelegate* delegate) {
    setMedia(QList<Media>(media.begin(), media.end()), delegate);
}

void ContentDetailsMediaPreviewCell::configureWithPicture(const Image& picture, ContentDetailsMediaPreviewCellDelegate* delegate) {
    isVideo_ = false;
    setMedia({Media(picture)}, delegate);
}

void ContentDetailsMediaPreviewCell::reload() {
    // Section 0 holds all the items, so reloading it refreshes the whole strip.
    if (imageCollectionView_) imageCollectionView_->reloadSections({0});
}

int ContentDetailsMediaPreviewCell::numberOfItemsInSection(CollectionView&, int) {
    // Limits what is shown, not what is stored: of 8 items the first 5 appear, while contentMedia
    // still returns all 8.
    return std::min<int>(int(contentMedia_.size()), maximumItems);
}

CollectionViewCell* ContentDetailsMediaPreviewCell::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    auto* item = qobject_cast<ContentMediaCollectionViewCell*>(
        collectionView.dequeueReusableCell(ContentMediaCollectionViewCell::reuseIdentifier, indexPath));
    if (!item || indexPath.row >= contentMedia_.size()) return item;
    // The video flag and the image manager are set before configureItem, which may start loading
    // the picture. The flag belongs to the strip, so its items share it.
    item->setIsVideo(isVideo_);
    if (imageManager_) item->setImageManager(imageManager_);
    configureItem(*item, contentMedia_.at(indexPath.row));
    return item;
}

std::optional<QSizeF> ContentDetailsMediaPreviewCell::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath&) {
    // A lone item fills the strip. Otherwise each is 200 wide, so three items take 600 and scroll
    // sideways in a strip 350 wide.
    const double width = numberOfItemsInSection(collectionView, 0) == 1 ? collectionView.width() : itemWidth;
    return QSizeF(width, collectionView.height());
}

// A picture still on its way cannot be opened yet.
void ContentDetailsMediaPreviewCell::didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    auto* item = qobject_cast<ContentMediaCollectionViewCell*>(collectionView.cellForItemAtIndexPath(indexPath));
    if (!item || item->activityIndicator()->isAnimating()) return;
    // The delegate is held weakly and may be gone by the time of the tap, so it is fetched and
    // tested here.
    if (ContentDetailsMediaPreviewCellDelegate* target = delegate_.get())
        target->contentDetailsPreviewCellDidTapImageView(item->mediaImageView(), indexPath);
}

void ContentDetailsMediaPreviewCell::layoutSubviews() {
    const QRect bounds = contentView()->rect();
    if (QWidget* card = backgroundCardView()) card->setGeometry(bounds);
    // The grid is placed in its parent's coordinates. previewCell makes it a child of the card, so
    // it starts at (0, 0) and covers the card whatever the card's own position.
    if (imageCollectionView_) imageCollectionView_->setGeometry(QRect(QPoint(0, 0), bounds.size()));
}

}  // namespace kuldar
