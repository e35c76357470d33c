#include "app/activities/upload/UploadStepMediaViewController.h"

#include "app/activities/media/FullScreenMediaPresenter.h"
#include "app/activities/steps/StepUploadButtonFooterCell.h"
#include "app/activities/steps/StepUploadLocalImageCell.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewTraits.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/inputs/AdjustableFontLabel.h"

#include <QBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

enum Item { mediaItem = 0, footerItem = 1 };
constexpr double cornerRadius = 4;

// The step cells are slices of one card in the steps list; on the sheet each is a card of its own,
// with all four edges and its shadow.
void showWhole(StepBaseCollectionViewCell* cell) {
    if (!cell) return;
    cell->showShadowAndMakeRoundAtTop(true);
    cell->showShadowAndMakeRoundAtBottom(true);
}

}  // namespace

UploadStepMediaViewController::UploadStepMediaViewController(QWidget* parent) : ModalViewController(parent) {
    setObjectName(sceneIdentifier);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    collectionView_ = new CollectionView(this);
    collectionView_->setObjectName(QStringLiteral("collectionView"));
    fill->addWidget(collectionView_);
}

UploadStepMediaViewController::~UploadStepMediaViewController() { collectionView_->setDataSource(nullptr); }

void UploadStepMediaViewController::viewDidLoad() {
    ModalViewController::viewDidLoad();
    ViewLayer::of(this).setCornerRadius(cornerRadius);
    ViewLayer::of(this).setMasksToBounds(true);
    collectionView_->registerClass<StepUploadLocalImageCell>(mediaCellIdentifier);
    collectionView_->registerClass<StepUploadLocalImageCell>(titleCellIdentifier);
    collectionView_->registerClass<StepUploadButtonFooterCell>(StepUploadButtonFooterCell::reuseIdentifier);
    collectionView_->setAutoFillBackground(false);
    collectionView_->setStyleSheet(QStringLiteral("background: transparent;"));
    collectionView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    collectionView_->setDataSource(this);
    collectionView_->setDelegate(this);
    collectionView_->reloadData();
}

bool UploadStepMediaViewController::event(QEvent* event) {
    if (ViewTraits::isTraitChange(event)) update();
    return ModalViewController::event(event);
}

// The sheet pops out over a dimmed screen: without a ground of its own only its cells showed,
// smaller than the sheet and apart from each other. The ground is the popups' card colour, so
// that it is dark in the dark style like its cards and the other popups.
void UploadStepMediaViewController::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const std::optional<TrovColor> colour = TrovColor::cardViewBackgroundColor();
    painter.fillRect(rect(), colour ? QColor(*colour) : QColor(Qt::white));
}

int UploadStepMediaViewController::numberOfSectionsInCollectionView(CollectionView&) { return 1; }

int UploadStepMediaViewController::numberOfItemsInSection(CollectionView&, int) { return 2; }

// A photo picked for a step answer carries its file as its address too: only a medium that is not
// a photo is played as a video.
bool UploadStepMediaViewController::isLocalVideoFile() const {
    return !image_.isNull() && assetInfo_ && !assetInfo_->mediaUrl().isEmpty() && assetInfo_->mediaType() != PHAssetInfo::Image;
}

CollectionViewCell* UploadStepMediaViewController::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    if (indexPath.row == footerItem) {
        auto* footer = qobject_cast<StepUploadButtonFooterCell*>(collectionView.dequeueReusableCell(StepUploadButtonFooterCell::reuseIdentifier, indexPath));
        if (footer) footer->setDelegate(this);
        showWhole(footer);
        return footer;
    }
    const bool titled = headerTitle_.has_value();
    auto* cell = qobject_cast<StepUploadLocalImageCell*>(collectionView.dequeueReusableCell(titled ? titleCellIdentifier : mediaCellIdentifier, indexPath));
    if (!cell) return nullptr;
    showWhole(cell);
    // One class serves both layouts: the plain one has no title.
    cell->titleLabel()->setVisible(titled);
    if (titled) cell->titleLabel()->setText(*headerTitle_);
    if (library_) cell->setPhotoLibrary(library_);
    if (!image_.isNull()) cell->configureWithImage(image_, isLocalVideoFile());
    else if (assetInfo_) cell->configureWithLocalAssetInfo(*assetInfo_);
    return cell;
}

std::optional<QSizeF> UploadStepMediaViewController::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    const double width = collectionView.width() - sideRoom;
    if (indexPath.row == footerItem) return QSizeF(width, footerItemHeight);
    return QSizeF(width, headerTitle_ ? titledItemHeight : plainItemHeight);
}

// The items sit in the middle of the room they leave, across and down: the sheet is as tall as its
// presenter makes it, and the room left by the two items goes in equal shares above, between and
// below them, so that their frames show whole and no empty band stays under the buttons.
std::optional<EdgeInsets> UploadStepMediaViewController::insetForSectionAtIndex(CollectionView& collectionView, int) {
    const double room = verticalRoom(collectionView);
    return EdgeInsets{room, sideRoom / 2, room, sideRoom / 2};
}

std::optional<double> UploadStepMediaViewController::minimumLineSpacingForSectionAtIndex(CollectionView& collectionView, int) {
    return verticalRoom(collectionView);
}

double UploadStepMediaViewController::verticalRoom(const CollectionView& collectionView) const {
    const double items = (headerTitle_ ? titledItemHeight : plainItemHeight) + footerItemHeight;
    return std::max(0.0, std::floor((collectionView.viewport()->height() - items) / 3));
}

void UploadStepMediaViewController::didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    if (indexPath.row != mediaItem) return;
    auto* cell = qobject_cast<StepUploadLocalImageCell*>(collectionView.cellForItemAtIndexPath(indexPath));
    QWidget* anchor = cell ? static_cast<QWidget*>(cell->imageView()) : static_cast<QWidget*>(collectionView_);
    if (isLocalVideoFile()) mediaPresenter_ = FullScreenMediaPresenter::initWithLocalVideoUrl(assetInfo_->mediaUrl(), this, anchor);
    else if (assetInfo_) mediaPresenter_ = FullScreenMediaPresenter::initWithLocalAsset(assetInfo_, this, anchor);
    else return;
    mediaPresenter_->show();
}

void UploadStepMediaViewController::stepButtonFooterDidTapUpload() {
    if (UploadStepMediaViewControllerDelegate* target = delegate_.get()) target->uploadStepMediaViewControllerDidChooseMediaWithAsset(assetInfo_, this);
}

void UploadStepMediaViewController::stepButtonFooterDidTapCancel() { dismiss(true); }

}  // namespace kuldar
