/*
 * Shows one medium and a button footer as the two items of a collection view, for which the screen
 * is both data source and layout delegate. The presenter sets asset, image, title and delegate
 * first; viewDidLoad then registers the cells and loads the items from those fields. The setters
 * only store, so a value changed after loading shows once the collection view asks for its cells
 * again. Taps in the footer come back through the step footer's delegate methods.
 */
#pragma once

#include "app/activities/steps/StepMediaSheet.h"
#include "app/activities/steps/StepUploadButtonFooterDelegate.h"
#include "app/activities/steps/UploadStepMediaViewControllerDelegate.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/popups/presentation/ModalViewController.h"

#include <QImage>

#include <memory>
#include <optional>

namespace kuldar {

class CollectionView;
class FullScreenMediaPresenter;
class PhotoLibrary;

// A sheet with one picked or recorded photo or video at full width, under an optional title,
// and Upload / Cancel. A tap on the medium opens it full screen. Upload hands the medium to the
// delegate and leaves the sheet up (the delegate closes it); Cancel closes it. Main thread only.
class UploadStepMediaViewController : public ModalViewController,
                                      public CollectionViewDataSource,
                                      public CollectionViewDelegateFlowLayout,
                                      public StepUploadButtonFooterDelegate,
                                      public StepMediaSheet {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("UploadStepMediaViewController");
    static inline const QString mediaCellIdentifier = QStringLiteral("mediaCellIdentifier");
    static inline const QString titleCellIdentifier = QStringLiteral("TitleUploadLocalImageCell");
    // The title decides between the two media heights, and verticalRoom shares out what is left.
    // With a title and a viewport 400 high, 400 - 270 - 76 = 54, so 18 goes above, between and
    // below; without one, 104 / 3 is floored to 34. A viewport too low for both items gives 0, not
    // a negative gap.
    static constexpr double titledItemHeight = 270;
    static constexpr double plainItemHeight = 220;
    static constexpr double footerItemHeight = 76;
    // Both sides together: in a view 320 wide the items are 300 wide, with an inset of 10 left and
    // right.
    static constexpr double sideRoom = 20;

    explicit UploadStepMediaViewController(QWidget* parent = nullptr);
    // Defined in the .cpp, where FullScreenMediaPresenter is a complete type, as the unique_ptr
    // needs. It also clears the collection view's data source, because that child widget is
    // deleted only by the QWidget base, after this class's own part is gone.
    ~UploadStepMediaViewController() override;

    UploadStepMediaViewControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(UploadStepMediaViewControllerDelegate* delegate) { delegate_.set(delegate); }
    const std::shared_ptr<PHAssetInfo>& assetInfo() const { return assetInfo_; }
    void setAssetInfo(std::shared_ptr<PHAssetInfo> asset) { assetInfo_ = std::move(asset); }
    const QImage& image() const { return image_; }
    // A non-null image wins over the asset when the cell is filled; the asset is drawn from only
    // when there is no image.
    void setImage(const QImage& image) { image_ = image; }
    const std::optional<QString>& headerTitle() const { return headerTitle_; }
    // Any set value counts as a title, even an empty string: it picks the titled cell identifier
    // and the height 270 instead of 220.
    void setHeaderTitle(const std::optional<QString>& title) { headerTitle_ = title; }
    // Leaves the title and the photo library as they are.
    void prepareForStepAnswer(std::shared_ptr<PHAssetInfo> asset, const QImage& image,
                              UploadStepMediaViewControllerDelegate* delegate) override {
        setAssetInfo(std::move(asset));
        setImage(image);
        setDelegate(delegate);
    }
    // Not owned; the shared library unless set (tests use a folder of their own).
    void setPhotoLibrary(PhotoLibrary* library) { library_ = library; }

    CollectionView* collectionView() const { return collectionView_; }
    // Null until a tap has opened the medium; the next such tap replaces it.
    FullScreenMediaPresenter* mediaPresenter() const { return mediaPresenter_.get(); }

    int numberOfSectionsInCollectionView(CollectionView& collectionView) override;
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView& collectionView, int section) override;
    std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView& collectionView, int section) override;
    // Only the media item reacts. A local video opens by its address and anything else by its
    // asset; without an asset nothing opens.
    void didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

    // Passes the asset on as it stands, which may be null when only an image was set. Without a
    // delegate the tap does nothing.
    void stepButtonFooterDidTapUpload() override;
    void stepButtonFooterDidTapCancel() override;

    bool prefersStatusBarHidden() const override { return true; }

protected:
    void viewDidLoad() override;
    // A trait change only needs a repaint, since paintEvent looks up the card colour each time.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Needs an image as well as an asset with an address that is not a photo; a video without an
    // image is opened as an asset.
    bool isLocalVideoFile() const;
    // The room above, between and below the two items.
    double verticalRoom(const CollectionView& collectionView) const;

    WeakDelegate<UploadStepMediaViewControllerDelegate> delegate_;
    std::shared_ptr<PHAssetInfo> assetInfo_;
    QImage image_;
    std::optional<QString> headerTitle_;
    PhotoLibrary* library_ = nullptr;
    std::unique_ptr<FullScreenMediaPresenter> mediaPresenter_;
    CollectionView* collectionView_ = nullptr;  // child of the screen
};

}  // namespace kuldar
