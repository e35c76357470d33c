/*
 * Shows a list of photo assets as a grid of square thumbnails and opens a preview for the one
 * tapped. The controller is both data source and delegate of its collection view, and cameraRoll_
 * is the one list behind counts, cells and taps. A tapped asset travels as the segue's sender to
 * prepareForSegue, which hands it to the preview. Upload requests that reach this controller are
 * passed on to its own delegate.
 */
#include "app/activities/media/CameraRollViewController.h"

#include "app/activities/media/PreviewViewController.h"
#include "app/activities/steps/StepUploadLocalImageCell.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/inputs/AdjustableFontLabel.h"

#include <QBoxLayout>

namespace kuldar {

CameraRollViewController::CameraRollViewController(QWidget* parent) : ModalViewController(parent), collectionView_(new CollectionView(this)) {
    setObjectName(sceneIdentifier);
    // Items fill the width exactly, so no scroll bar may take any of it.
    collectionView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    collectionView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(collectionView_);
    navigationItem()->setRightItems(
        {BarButtonItem::text(Macros::trovString(QStringLiteral("Done")), [this] { doneTapped(); }, BarButtonItem::Style::Done, this)});
}

void CameraRollViewController::viewDidLoad() {
    ModalViewController::viewDidLoad();
    // The cell class is registered before the data source is set and the first reload runs,
    // because cellForItemAtIndexPath dequeues by this identifier.
    collectionView_->registerClass(cellIdentifier, [] {
        auto* cell = new StepUploadLocalImageCell;
        // The grid shows the thumbnails alone.
        cell->titleLabel()->hide();
        return cell;
    });
    collectionView_->setContentInset({gridInset, gridInset, gridInset, gridInset});
    collectionView_->setDataSource(this);
    collectionView_->setDelegate(this);
    // Assets handed over before the view loaded appear through this reload; later ones through the
    // reload in setCameraRoll.
    collectionView_->reloadData();
}

void CameraRollViewController::setCameraRoll(const QList<PhotoAsset>& assets) {
    cameraRoll_ = assets;
    collectionView_->reloadData();
}

int CameraRollViewController::numberOfItemsInSection(CollectionView&, int) { return int(cameraRoll_.size()); }

CollectionViewCell* CameraRollViewController::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<StepUploadLocalImageCell*>(collectionView.dequeueReusableCell(cellIdentifier, indexPath));
    // A cell of another class turns into null in the cast, and a row past the end leaves the cell
    // unfilled instead of reading outside the list.
    if (cell && indexPath.row < cameraRoll_.size()) cell->configureWithLocalAsset(cameraRoll_.at(indexPath.row));
    return cell;
}

std::optional<QSizeF> CameraRollViewController::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath&) {
    // The side is worked out from the collection view's current width on each call, so the items
    // follow a change of width once sizes are asked for again.
    const double side = itemSide(collectionView.width());
    return QSizeF(side, side);
}

void CameraRollViewController::didSelectItemAtIndexPath(CollectionView&, const IndexPath& indexPath) {
    // The list may have been replaced by a shorter one since the grid was laid out; such a tap
    // does nothing.
    if (indexPath.row >= cameraRoll_.size()) return;
    performSegue(previewUploadSegue, QVariant::fromValue(cameraRoll_.at(indexPath.row)));
}

void CameraRollViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    ModalViewController::prepareForSegue(segue, sender);
    auto* preview = qobject_cast<PreviewViewController*>(segue.destination());
    // Other segues, and a sender that holds no asset, leave the destination untouched.
    if (!preview || !sender.canConvert<PhotoAsset>()) return;
    preview->setAsset(sender.value<PhotoAsset>());
    // The preview reports straight to this controller's delegate, not through the forwarding
    // methods below, so the delegate must be set before a thumbnail is tapped.
    preview->setDelegate(delegate_.get());
}

void CameraRollViewController::doneTapped() { dismiss(true); }

void CameraRollViewController::validateContentAndUploadMediaWithUrl(const QString& url, double videoLength, ViewController* presenter) {
    // With no delegate the request is dropped silently. The presenter is passed on unchanged, so
    // the delegate sees the screen that asked.
    if (UploadMediaDelegate* target = delegate_.get()) target->validateContentAndUploadMediaWithUrl(url, videoLength, presenter);
}

void CameraRollViewController::validateContentAndUploadMediaWithAssetId(const QString& assetId, double videoLength, ViewController* presenter) {
    if (UploadMediaDelegate* target = delegate_.get()) target->validateContentAndUploadMediaWithAssetId(assetId, videoLength, presenter);
}

void CameraRollViewController::registerScenes(SceneRegistry& registry) {
    registry.registerScene(storyboardName, sceneIdentifier, [] { return new CameraRollViewController; });
    // Wraps the grid in a navigation controller, looking the grid up in the shared registry only
    // when this scene is made.
    registry.registerScene(storyboardName, navigationScene,
                           [] { return new NavigationController(SceneRegistry::shared().instantiate(storyboardName, sceneIdentifier)); });
    registry.registerScene(storyboardName, PreviewViewController::sceneIdentifier, [] { return new PreviewViewController; });
    // The segue's identifier must match the one performed on a tap, and its target is the preview
    // scene registered just above.
    registry.addSegue(storyboardName, sceneIdentifier, SegueTemplate::push(previewUploadSegue, PreviewViewController::sceneIdentifier, storyboardName));
}

}  // namespace kuldar
