#pragma once

#include "app/platform/PhotoAsset.h"
#include "app/platform/PhotoFetchResult.h"
#include "app/platform/PhotoLibraryChangeObserver.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegate.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/popups/pickers/AccessibleAssetPickerViewControllerDelegate.h"

#include <QPointer>
#include <QStringList>

#include <optional>

class QLabel;

namespace kuldar {

class Button;
class CollectionView;
class CollectionViewFlowLayout;
class PhotoLibrary;

// The application's own photo grid: the images and videos of the photo library (on this desktop,
// the folder the user chose; see PhotoLibrary) as squares three to a row. A click picks an item
// and closes the grid; Cancel closes it; "Change setting" lets the user choose another folder.
// Each time the grid has gone it tells its delegate (held weakly) the picked item's local
// identifier, or none. While open it follows the folder: files added, removed or renamed come
// and go in the grid one by one, the rest of it staying as it is.
class AccessibleAssetPickerViewController : public AppViewController,
                                            public CollectionViewDataSource,
                                            public CollectionViewDelegate,
                                            public PhotoLibraryChangeObserver {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("AccessibleAssetPickerViewController");

    explicit AccessibleAssetPickerViewController(QWidget* parent = nullptr);
    ~AccessibleAssetPickerViewController() override;

    // A picker from its scene (storyboard "CollectionViews") for the kinds (type identifiers)
    // and the delegate; none when the scene is not this class. The caller presents it.
    static AccessibleAssetPickerViewController* pickerWith(const QStringList& mediaTypes,
                                                           AccessibleAssetPickerViewControllerDelegate* delegate);

    void setDelegate(AccessibleAssetPickerViewControllerDelegate* delegate) { delegate_.set(delegate); }
    QStringList mediaTypes() const { return mediaTypes_; }
    void setMediaTypes(const QStringList& mediaTypes) { mediaTypes_ = mediaTypes; }
    // Image and movie: everything; image alone: photos; anything else (none too): videos.
    static PhotoFetchFilter filterFor(const QStringList& mediaTypes);

    CollectionView* collectionView() const { return collectionView_; }
    CollectionViewFlowLayout& collectionFlowLayout() const;
    Button* changeSettingButton() const { return changeSettingButton_; }
    Button* cancelButton() const { return cancelButton_; }
    const std::optional<PhotoFetchResult>& allAssets() const { return allAssets_; }
    const std::optional<PhotoAsset>& selectedAsset() const { return selectedAsset_; }
    double itemWidth() const { return itemWidth_; }

    void tappedAtChangeSettingButton();
    void tappedAtCancelButton();

    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    void photoLibraryDidChange(const PhotoChange& change) override;

    // Sizes the items to the grid's width: (width - 20) / 3, set only when that changed.
    void viewDidLayoutSubviews();

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyStyle();
    void showFolderName();

    CollectionView* collectionView_;
    Button* changeSettingButton_;
    Button* cancelButton_;
    QLabel* folderLabel_;
    WeakDelegate<AccessibleAssetPickerViewControllerDelegate> delegate_;
    std::optional<PhotoFetchResult> allAssets_;
    std::optional<PhotoAsset> selectedAsset_;
    double itemWidth_ = 0;
    QStringList mediaTypes_;
    // The library the grid follows, from its load on.
    QPointer<PhotoLibrary> library_;
};

}  // namespace kuldar
