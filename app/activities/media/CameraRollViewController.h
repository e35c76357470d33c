#pragma once

#include "app/platform/PhotoAsset.h"
#include "app/programs/form/UploadMediaDelegate.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/popups/presentation/ModalViewController.h"

#include <QList>

namespace kuldar {

class CollectionView;
class SceneRegistry;

// The photos and videos of one recording session, six to a row, newest first as the recorder
// hands them over; the list stays as it was when the grid opened. A click opens the item's
// preview ("previewUpload"), whose upload reaches the recorder through this grid unchanged. Done
// closes the grid. Main thread only.
class CameraRollViewController : public ModalViewController,
                                 public CollectionViewDataSource,
                                 public CollectionViewDelegateFlowLayout,
                                 public UploadMediaDelegate {
    Q_OBJECT
public:
    static inline const QString storyboardName = QStringLiteral("Program");
    static inline const QString sceneIdentifier = QStringLiteral("CameraRollViewController");
    // The grid inside its navigation stack, which the recorder's "cameraRoll" segue opens.
    static inline const QString navigationScene = QStringLiteral("CameraRollNavigation");
    static inline const QString cellIdentifier = QStringLiteral("CameraRollImageCell");
    static inline const QString previewUploadSegue = QStringLiteral("previewUpload");
    static constexpr double gridInset = 2;
    static constexpr int columns = 6;

    explicit CameraRollViewController(QWidget* parent = nullptr);

    const QList<PhotoAsset>& cameraRoll() const { return cameraRoll_; }
    void setCameraRoll(const QList<PhotoAsset>& assets);
    UploadMediaDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(UploadMediaDelegate* delegate) { delegate_.set(delegate); }
    CollectionView* collectionView() const { return collectionView_; }

    // The side of a square item in a grid `width` wide.
    static double itemSide(double width) { return (width - 2 * gridInset) / columns; }

    void doneTapped();

    bool prefersStatusBarHidden() const override { return true; }
    void prepareForSegue(Segue& segue, const QVariant& sender) override;

    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView&, int) override { return 0.0; }
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(CollectionView&, int) override { return 0.0; }

    void validateContentAndUploadMediaWithUrl(const QString& url, double videoLength, ViewController* presenter) override;
    void validateContentAndUploadMediaWithAssetId(const QString& assetId, double videoLength, ViewController* presenter) override;

    // The grid and its stack, and the preview it opens.
    static void registerScenes(SceneRegistry& registry);

protected:
    void viewDidLoad() override;

private:
    QList<PhotoAsset> cameraRoll_;
    WeakDelegate<UploadMediaDelegate> delegate_;
    CollectionView* collectionView_;
};

}  // namespace kuldar
