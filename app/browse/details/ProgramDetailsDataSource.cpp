/*
 * Turns one content item into three list sections and answers the list's questions about counts,
 * cells and sizes. The text rows are prepared in advance as a list of sections, which the counts,
 * the cells and the measuring all read, so it must be rebuilt before any reload. Cells are
 * dequeued under the names registered in the constructor and then filled from the content. Text
 * heights come from configuring an offscreen card with the same values as the visible one.
 */
#include "app/browse/details/ProgramDetailsDataSource.h"

#include "app/browse/details/ContentDetailsCreatorCell.h"
#include "app/browse/details/ContentDetailsSocialCell.h"
#include "app/browse/details/strip/ContentDetailsMediaPreviewCell.h"
#include "app/content/edits/ProgramIcons.h"
#include "app/browse/details/ContentDetailTextCell.h"
#include "app/browse/details/DetailCellFactory.h"
#include "app/browse/lists/ContentDetailsSpacerCell.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/ProgramModel.h"
#include "app/platform/StringTable.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/ReusableCell.h"

namespace kuldar {

namespace {

// The values are the list's section indexes, so their order is the order on screen, and
// sectionCount must stay one past the last.
enum Section { mediaAndCreator = 0, texts = 1, spacer = 2, sectionCount = 3 };

// A function-local static is created on first use, so it does not depend on the order in which
// other statics are initialised.
std::unique_ptr<ContentDetailTextCell>& sharedSizingCell() {
    static std::unique_ptr<ContentDetailTextCell> cell;
    return cell;
}

}  // namespace

ProgramDetailsDataSource::ProgramDetailsDataSource(CollectionView* collectionView, std::shared_ptr<ContentModel> content,
                                                   ContentDetailsDelegate* delegate, bool userPrograms)
    : collectionView_(collectionView), content_(std::move(content)), userPrograms_(userPrograms) {
    delegate_.set(delegate);
    // Every new list loads the sizing card afresh.
    sharedSizingCell().reset(ReusableCell::instantiateFromNib<ContentDetailTextCell>());
    if (collectionView_) {
        collectionView_->registerClass(mediaPreviewCell, detailCellFromNib<ContentDetailsMediaPreviewCell>());
        collectionView_->registerClass(contentTextCell, detailCellFromNib<ContentDetailTextCell>());
        collectionView_->registerClass(contentCreatorCell, detailCellFromNib<ContentDetailsCreatorCell>());
        collectionView_->registerClass(contentSocialCell, detailCellFromNib<ContentDetailsSocialCell>(ContentDetailsSocialCell::nibName));
        collectionView_->registerClass(contentSpacerCell, detailCellFromNib<ContentDetailsSpacerCell>());
    }
    // Needed here because the list may ask for row counts as soon as it gets this data source.
    buildTextSections();
}

ProgramDetailsDataSource::~ProgramDetailsDataSource() = default;

ContentDetailTextCell& ProgramDetailsDataSource::sizingCell() {
    std::unique_ptr<ContentDetailTextCell>& cell = sharedSizingCell();
    // The layout is tried again if the card is absent, and a bare cell is the last resort, so the
    // reference returned is never to null.
    if (!cell) cell.reset(ReusableCell::instantiateFromNib<ContentDetailTextCell>());
    if (!cell) cell = std::make_unique<ContentDetailTextCell>();
    return *cell;
}

// Gives no rows without content, one for a title alone and two when there is also a description.
// The title row is added even if the title is missing, and then shows an empty header.
void ProgramDetailsDataSource::buildTextSections() {
    textSections_.clear();
    if (!content_) return;
    textSections_.append({content_->title(), std::nullopt, std::nullopt});
    const QString description = content_->contentDescription().value_or(QString());
    if (!description.isEmpty()) textSections_.append({localized(QStringLiteral("Description")), std::nullopt, description});
}

void ProgramDetailsDataSource::updateContent(const std::shared_ptr<ContentModel>& content) {
    content_ = content;
    // The rows are rebuilt before the reload, since the number of text rows may change, for
    // example from two to one when the new content has no description.
    buildTextSections();
    if (collectionView_) collectionView_->reloadSections({mediaAndCreator, texts, spacer});
}

int ProgramDetailsDataSource::numberOfSectionsInCollectionView(CollectionView&) { return sectionCount; }

int ProgramDetailsDataSource::numberOfItemsInSection(CollectionView&, int section) {
    switch (section) {
    case mediaAndCreator: return 2;
    case texts: return int(textSections_.size());
    case spacer: return 1;
    default: return 0;
    }
}

CollectionViewCell* ProgramDetailsDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    switch (indexPath.section) {
    // Row 0 is the media and the other row the creator, matching the fixed count of two above.
    case mediaAndCreator: return indexPath.row == 0 ? mediaCell(collectionView, indexPath) : creatorCell(collectionView, indexPath);
    case texts: return textCell(collectionView, indexPath);
    case spacer: return collectionView.dequeueReusableCell(contentSpacerCell, indexPath);
    default: return nullptr;
    }
}

CollectionViewCell* ProgramDetailsDataSource::mediaCell(CollectionView& collectionView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<ContentDetailsMediaPreviewCell*>(collectionView.dequeueReusableCell(mediaPreviewCell, indexPath));
    // Without content the cell is returned unfilled, so the list still gets a cell for the row it
    // was promised.
    if (!cell || !content_) return cell;
    // Video content is set up from its thumbnail alone and skips the choice of picture sources
    // below.
    if (content_->isVideo()) {
        cell->configureForVideo(content_->thumbnailUrl(), delegate_.get());
        return cell;
    }
    ContentDetailsMediaModel media;
    media.remoteLink = content_->fullSizeMediaUrl();
    // The full-size link is preferred; a missing or empty one is replaced by the thumbnail link,
    // which may itself be missing.
    if (!media.remoteLink || media.remoteLink->isEmpty()) media.remoteLink = content_->thumbnailUrl();
    const std::shared_ptr<PHAssetInfo> asset = content_->getLocalAsset();
    // A local asset is added beside the remote link, not in place of it, and decides whether the
    // media counts as video.
    if (asset) {
        media.localPath = asset->mediaUrl().toString();
        media.localAssetId = asset->localAssetId();
        media.isVideo = asset->isVideo();
    }
    // Nothing of its own to show: the picture of its canvas, as its card has.
    if (!asset && (!media.remoteLink || media.remoteLink->isEmpty())) cell->configureWithPicture(ProgramIcons::cardPicture(*content_), delegate_.get());
    else cell->configureForContentDetailMedia({media}, delegate_.get());
    return cell;
}

CollectionViewCell* ProgramDetailsDataSource::creatorCell(CollectionView& collectionView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<ContentDetailsCreatorCell*>(collectionView.dequeueReusableCell(contentCreatorCell, indexPath));
    if (cell) cell->configureForCreator(content_, delegate_.get(), ProgramModel::isUseVirtualRobotForProgram(content_.get()), QString());
    return cell;
}

CollectionViewCell* ProgramDetailsDataSource::textCell(CollectionView& collectionView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<ContentDetailTextCell*>(collectionView.dequeueReusableCell(contentTextCell, indexPath));
    // A row past the end leaves the cell unfilled instead of reading outside the list.
    if (!cell || indexPath.row >= textSections_.size()) return cell;
    const ActivityTextSectionModel& section = textSections_[indexPath.row];
    cell->configureWithHeaderText(section.headerText.value_or(QString()), section.subHeaderText, section.descriptionText,
                                  textBottomSpacing, textTopSpacing);
    return cell;
}

// For a list 400 wide, rows are 388 wide: the creator is 80 high, a program's media 210 and the
// spacer as high as the footer setting. Other content gets square media, 388 by 388.
std::optional<QSizeF> ProgramDetailsDataSource::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    const double width = collectionView.width() - widthInset;
    switch (indexPath.section) {
    case mediaAndCreator:
        if (indexPath.row == 1) return QSizeF(width, creatorHeight);
        return QSizeF(width, std::dynamic_pointer_cast<ProgramModel>(content_) ? programMediaHeight : width);
    case texts: {
        if (indexPath.row >= textSections_.size()) return QSizeF(0, 0);
        const ActivityTextSectionModel& section = textSections_[indexPath.row];
        ContentDetailTextCell& sizing = sizingCell();
        // These arguments must stay the same as in textCell, or the measured height will not fit
        // the card shown. The shared card keeps the texts of its last use, so it is configured
        // again before each measurement.
        sizing.configureWithHeaderText(section.headerText.value_or(QString()), section.subHeaderText, section.descriptionText,
                                       textBottomSpacing, textTopSpacing);
        return QSizeF(sizing.preferredLayoutSizeFittingWidth(int(width)));
    }
    case spacer: return QSizeF(width, footerHeight_);
    default: return QSizeF(0, 0);
    }
}

}  // namespace kuldar
