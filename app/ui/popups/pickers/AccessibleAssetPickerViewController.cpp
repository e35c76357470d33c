/*
 * Shows the photo library's assets in a grid and reports the one the user picks. Loading the view
 * fetches the assets for the media types set by then, and the grid draws its counts and cells from
 * that one fetch result. A click stores the asset and dismisses, Cancel only dismisses, and both
 * meet in viewDidDisappear, which makes the report. A library change swaps the fetch result first
 * and then brings the grid into line with it.
 */
#include "app/ui/popups/pickers/AccessibleAssetPickerViewController.h"

#include "app/platform/PhotoChange.h"
#include "app/platform/PhotoLibrary.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ViewTraits.h"
#include "app/ui/popups/pickers/AccessibleAssetPickerCollectionViewCell.h"
#include "app/ui/popups/pickers/UniformTypeIdentifiers.h"

#include <QBoxLayout>
#include <QDir>
#include <QEvent>
#include <QLabel>

namespace kuldar {

namespace {

Button* headerButton(QWidget* parent) {
    auto* button = new Button(parent);
    button->setTitleFont(TrovFont::regularTrovFontOfSize(17));
    button->setTitleColor(TrovColor::quevAzure());
    button->setContentEdgeInsets({8, 12, 8, 12});
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

AccessibleAssetPickerViewController::AccessibleAssetPickerViewController(QWidget* parent)
    : AppViewController(parent),
      collectionView_(new CollectionView(this)),
      changeSettingButton_(headerButton(this)),
      cancelButton_(headerButton(this)),
      folderLabel_(new QLabel(this)) {
    folderLabel_->setAlignment(Qt::AlignCenter);
    folderLabel_->setFont(TrovFont::mediumTrovFontOfSize(15));
    // A folder name is free text, so one such as "<b>trip" has to show as it is written and not be
    // read as markup.
    folderLabel_->setTextFormat(Qt::PlainText);
    // With the width hint ignored, a long folder name cannot force the picker wider; the label
    // takes what the two buttons leave, through its stretch of 1.
    folderLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(4, 4, 4, 4);
    header->addWidget(cancelButton_);
    header->addWidget(folderLabel_, 1);
    header->addWidget(changeSettingButton_);
    // The bar never comes and goes, so the item width follows the grid's width alone.
    collectionView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(header);
    column->addWidget(collectionView_, 1);
    // The items are sized from the viewport's width, so it is the viewport's resizes that are
    // watched, not this widget's own.
    collectionView_->viewport()->installEventFilter(this);
    connect(cancelButton_, &Button::clicked, this, &AccessibleAssetPickerViewController::tappedAtCancelButton);
    connect(changeSettingButton_, &Button::clicked, this, &AccessibleAssetPickerViewController::tappedAtChangeSettingButton);
    setAutoFillBackground(true);
    applyStyle();
}

AccessibleAssetPickerViewController::~AccessibleAssetPickerViewController() {
    // Null when the view never loaded, as only viewDidLoad sets it, or when the library was
    // destroyed first.
    if (library_) library_->unregisterChangeObserver(this);
}

AccessibleAssetPickerViewController* AccessibleAssetPickerViewController::pickerWith(
    const QStringList& mediaTypes, AccessibleAssetPickerViewControllerDelegate* delegate) {
    auto* picker = Storyboard::collectionViews().instantiateAs<AccessibleAssetPickerViewController>(sceneIdentifier);
    if (!picker) return nullptr;
    picker->setDelegate(delegate);
    // The types must be in place before the view loads: viewDidLoad reads them for its one fetch,
    // and setMediaTypes alone does not fetch again.
    picker->setMediaTypes(mediaTypes);
    return picker;
}

PhotoFetchFilter AccessibleAssetPickerViewController::filterFor(const QStringList& mediaTypes) {
    if (!mediaTypes.contains(UniformTypeIdentifiers::image)) return PhotoFetchFilter::Videos;
    return mediaTypes.contains(UniformTypeIdentifiers::movie) ? PhotoFetchFilter::All : PhotoFetchFilter::Images;
}

CollectionViewFlowLayout& AccessibleAssetPickerViewController::collectionFlowLayout() const {
    return collectionView_->collectionViewLayout();
}

void AccessibleAssetPickerViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    changeSettingButton_->setTitle(Macros::trovString(QStringLiteral("Change setting"), QStringLiteral("Change setting button")));
    cancelButton_->setTitle(Macros::trovString(QStringLiteral("Cancel"), QStringLiteral("cancel button")));
    // Registered ahead of the reload below, since cellForItemAtIndexPath asks for its cells by
    // this identifier.
    collectionView_->registerClass<AccessibleAssetPickerCollectionViewCell>(AccessibleAssetPickerCollectionViewCell::identifier);
    collectionView_->setDataSource(this);
    collectionView_->setDelegate(this);
    library_ = &PhotoLibrary::shared();
    // Observing starts before the fetch. A change reported before allAssets_ is filled is ignored
    // by photoLibraryDidChange, and the fetch that follows reads the library afterwards.
    library_->registerChangeObserver(this);
    allAssets_ = library_->fetchAssets(filterFor(mediaTypes_));
    showFolderName();
    collectionView_->reloadData();
}

void AccessibleAssetPickerViewController::viewDidLayoutSubviews() {
    // A viewport 320 wide gives (320 - 20) / 3 = 100 for each side of an item. Dividing by 3.0
    // keeps the fraction: 330 gives about 103.33.
    const double width = (collectionView_->viewport()->width() - 20) / 3.0;
    // Comparing doubles exactly is sound here, because the same whole viewport width goes through
    // the same arithmetic and gives the same result. A resize in height alone therefore leaves the
    // layout untouched.
    if (width == itemWidth_) return;
    itemWidth_ = width;
    collectionFlowLayout().setItemSize(QSizeF(width, width));
}

int AccessibleAssetPickerViewController::numberOfItemsInSection(CollectionView&, int) {
    return allAssets_ ? allAssets_->count() : 0;
}

CollectionViewCell* AccessibleAssetPickerViewController::cellForItemAtIndexPath(CollectionView& collectionView,
                                                                               const IndexPath& indexPath) {
    // The static cast relies on viewDidLoad having registered this very class under the
    // identifier; registering another class there would make it invalid.
    auto* cell = static_cast<AccessibleAssetPickerCollectionViewCell*>(
        collectionView.dequeueReusableCell(AccessibleAssetPickerCollectionViewCell::identifier, indexPath));
    // A row at or beyond the current count leaves the cell unconfigured, so objectAtIndex is not
    // asked for an item past the end.
    if (cell && allAssets_ && indexPath.row < allAssets_->count()) cell->configureWithAsset(allAssets_->objectAtIndex(indexPath.row));
    return cell;
}

void AccessibleAssetPickerViewController::didSelectItemAtIndexPath(CollectionView&, const IndexPath& indexPath) {
    if (!allAssets_ || indexPath.row >= allAssets_->count()) return;
    // The asset itself is kept and not its row, because a library change during the dismissal may
    // replace allAssets_ and shift the rows before the report is made.
    selectedAsset_ = allAssets_->objectAtIndex(indexPath.row);
    dismiss(true);
}

void AccessibleAssetPickerViewController::tappedAtChangeSettingButton() {
    if (library_) library_->presentLimitedLibraryPickerFromViewController(this);
}

void AccessibleAssetPickerViewController::tappedAtCancelButton() { dismiss(true); }

void AccessibleAssetPickerViewController::viewDidDisappear(bool animated) {
    AppViewController::viewDidDisappear(animated);
    // The report waits until the view has gone, so a delegate that presents something in answer
    // does not do so over the closing grid. An empty selectedAsset_, as after Cancel without a
    // pick, becomes nullopt.
    if (AccessibleAssetPickerViewControllerDelegate* delegate = delegate_.get())
        delegate->accessibleAssetPickerDidPickAssetWithLocalIdentifier(
            selectedAsset_ ? std::optional<QString>(selectedAsset_->localIdentifier()) : std::nullopt);
}

// Removals, insertions and moves as they are, then the renamed and rewritten items; a change
// that cannot be told item by item shows the grid anew.
void AccessibleAssetPickerViewController::photoLibraryDidChange(const PhotoChange& change) {
    if (!allAssets_) return;
    // The details are worked out against the result the grid shows now, so they must be asked for
    // before allAssets_ is replaced. No details means this result is not affected.
    const std::optional<PhotoFetchResultChangeDetails> details = change.changeDetailsForFetchResult(*allAssets_);
    if (!details) return;
    // The new result has to be in place before any grid update below, since the count and the
    // cells are read from allAssets_ while the grid updates.
    allAssets_ = details->fetchResultAfterChanges();
    showFolderName();
    if (!details->hasIncrementalChanges()) {
        collectionView_->reloadData();
        return;
    }
    QList<CollectionView::Move> moves;
    for (const PhotoFetchResultChangeDetails::Move& move : details->moves()) moves.append({move.from, move.to});
    collectionView_->performBatchUpdates(details->removedIndexes(), details->insertedIndexes(), moves);
    // Changed items are reloaded after the batch, when the rows have settled into their new
    // positions; their cells are then filled from the new result. The section is 0 because the
    // grid uses a single one.
    QList<IndexPath> changed;
    for (int index : details->changedIndexes()) changed.append(IndexPath{0, index});
    if (!changed.isEmpty()) collectionView_->reloadItemsAtIndexPaths(changed);
}

void AccessibleAssetPickerViewController::showFolderName() {
    const QString folder = allAssets_ ? allAssets_->folder() : QString();
    // For "/home/me/Pictures" the label reads "Pictures", while the tooltip holds the whole path
    // with the platform's own separators.
    folderLabel_->setText(QDir(folder).dirName());
    folderLabel_->setToolTip(QDir::toNativeSeparators(folder));
}

void AccessibleAssetPickerViewController::applyStyle() {
    const bool dark = ViewTraits::isDark(this);
    // Starting from the current palette keeps the other colour roles; only the window and its text
    // are replaced.
    QPalette colors = palette();
    colors.setColor(QPalette::Window, TableView::backgroundColor(dark));
    colors.setColor(QPalette::WindowText, TableView::labelColor(dark));
    setPalette(colors);
    folderLabel_->setPalette(colors);
    collectionView_->viewport()->setPalette(colors);
    collectionView_->widget()->setPalette(colors);
}

bool AccessibleAssetPickerViewController::eventFilter(QObject* watched, QEvent* event) {
    // The event still goes on to the base class, so watching the resize does not itself swallow
    // it.
    if (watched == collectionView_->viewport() && event->type() == QEvent::Resize) viewDidLayoutSubviews();
    return AppViewController::eventFilter(watched, event);
}

bool AccessibleAssetPickerViewController::event(QEvent* event) {
    if (ViewTraits::isTraitChange(event)) applyStyle();
    return AppViewController::event(event);
}

}  // namespace kuldar
