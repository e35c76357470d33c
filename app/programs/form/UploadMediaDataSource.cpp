/*
 * Feeds a grid with the rows of the upload form and tells it how large each one is. Construction
 * registers a cell factory per row type before the object installs itself as data source and
 * delegate, so the grid can dequeue a cell as soon as it asks. Cells and sizes are both chosen by
 * row number and filled from the same shared content. The description's height is found by filling
 * a spare cell, which is not put in the grid, and measuring it.
 */
#include "app/programs/form/UploadMediaDataSource.h"

#include "app/browse/lists/ContentDetailsSpacerCell.h"
#include "app/content/records/ContentModel.h"
#include "app/platform/StringTable.h"
#include "app/programs/form/EditProgramMediaCell.h"
#include "app/programs/form/EditProgramRobotsCell.h"
#include "app/programs/form/EditProgramTextFieldCell.h"
#include "app/programs/form/EditProgramTextViewCell.h"
#include "app/programs/form/ProgramFormLayouts.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/ReusableCell.h"

namespace kuldar {

namespace {

QString robotsTitle() { return localized(QStringLiteral("Compatible Robots")); }
QString titleTitle() { return localized(QStringLiteral("Title")); }
QString descriptionTitle() { return localized(QStringLiteral("Description")); }

// The factory captures the layout's name by value, so it stays valid after registration returns.
// It yields null when the layout makes no cell.
CollectionView::CellFactory nibCell(const QString& nibName) {
    return [nibName] { return ProgramFormLayouts::cellFromNib(nibName); };
}

}  // namespace

std::unique_ptr<UploadMediaDataSource> UploadMediaDataSource::initWithCollectionView(CollectionView* collectionView,
                                                                                     std::shared_ptr<ContentModel> content,
                                                                                     UploadMediaDataSourceActions* delegate,
                                                                                     bool isSelfAssigned) {
    return std::unique_ptr<UploadMediaDataSource>(new UploadMediaDataSource(collectionView, std::move(content), delegate, isSelfAssigned));
}

UploadMediaDataSource::UploadMediaDataSource(CollectionView* collectionView, std::shared_ptr<ContentModel> content,
                                             UploadMediaDataSourceActions* delegate, bool isSelfAssigned)
    : collectionView_(collectionView), content_(std::move(content)), isSelfAssigned_(isSelfAssigned) {
    delegate_.set(delegate);
    // The cast gives null if the layout does not produce a description cell; sizing then falls
    // back to a fixed height.
    sizingCell_.reset(qobject_cast<EditProgramTextViewCell*>(ProgramFormLayouts::cellFromNib(QStringLiteral("EditProgramTextViewCell"))));
    // Without a grid the object still holds its content and sizing cell, but nothing is registered
    // and nobody asks it for rows.
    if (!collectionView) return;
    registerCells(*collectionView);
    // Registration has to come before this, because the grid may ask for cells once it has a data
    // source.
    collectionView->setDataSource(this);
    collectionView->setDelegate(this);
}

// Defined here rather than in the header because deleting sizingCell_ needs the complete
// EditProgramTextViewCell, which the header only declares.
UploadMediaDataSource::~UploadMediaDataSource() = default;

// Each identifier registered here must match the one dequeued in cellForItemAtIndexPath, and its
// layout must make that cell class; otherwise the cast there gives null and the row is returned as
// null.
void UploadMediaDataSource::registerCells(CollectionView& collectionView) {
    collectionView.registerClass(EditProgramRobotsCell::reuseIdentifier, nibCell(QStringLiteral("EditProgramRobotsCell")));
    collectionView.registerClass(EditProgramTextFieldCell::reuseIdentifier, nibCell(QStringLiteral("EditProgramTextFieldCell")));
    collectionView.registerClass(EditProgramTextViewCell::reuseIdentifier, nibCell(QStringLiteral("EditProgramTextViewCell")));
    collectionView.registerClass(EditProgramMediaCell::reuseIdentifier, nibCell(EditProgramMediaCell::uploadNibName));
    collectionView.registerClass(ContentDetailsSpacerCell::reuseIdentifier, nibCell(QStringLiteral("ContentDetailsSpacerCell")));
}

// RowCount closes the Row enum, so a row added before it is counted automatically: now 5, for rows
// 0 to 4. The new row also needs a case in the cell and size switches, or it is treated as a
// spacer.
int UploadMediaDataSource::numberOfItemsInSection(CollectionView&, int) { return RowCount; }

CollectionViewCell* UploadMediaDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    // The host is held weakly, so it is fetched anew for each cell and may be null.
    UploadMediaDataSourceActions* actions = delegate_.get();
    switch (indexPath.row) {
    case MediaRow: {
        auto* cell = qobject_cast<EditProgramMediaCell*>(collectionView.dequeueReusableCell(EditProgramMediaCell::reuseIdentifier, indexPath));
        if (cell) cell->configureForUploadContent(content_, actions);
        return cell;
    }
    case RobotsRow: {
        auto* cell = qobject_cast<EditProgramRobotsCell*>(collectionView.dequeueReusableCell(EditProgramRobotsCell::reuseIdentifier, indexPath));
        if (cell) cell->configureForContent(content_, robotsTitle(), true);
        return cell;
    }
    case TitleRow: {
        auto* cell =
            qobject_cast<EditProgramTextFieldCell*>(collectionView.dequeueReusableCell(EditProgramTextFieldCell::reuseIdentifier, indexPath));
        if (cell) cell->configureForContent(content_, titleTitle(), actions);
        return cell;
    }
    case DescriptionRow: {
        auto* cell =
            qobject_cast<EditProgramTextViewCell*>(collectionView.dequeueReusableCell(EditProgramTextViewCell::reuseIdentifier, indexPath));
        if (cell) cell->configureForContent(content_, descriptionTitle(), actions, false);
        return cell;
    }
    // The spacer row needs no content; its height alone matters and comes from
    // sizeForItemAtIndexPath.
    default: return collectionView.dequeueReusableCell(ContentDetailsSpacerCell::reuseIdentifier, indexPath);
    }
}

double UploadMediaDataSource::itemWidth(const CollectionView& collectionView) const {
    // The left inset is taken off twice, which is right while the left and right insets are equal,
    // as they are in sectionInsets. The floor of 0 keeps a grid narrower than its insets from
    // giving a negative width.
    return std::max(0.0, collectionView.width() - 2 * sectionInsets.left);
}

std::optional<QSizeF> UploadMediaDataSource::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    const double width = itemWidth(collectionView);
    switch (indexPath.row) {
    case MediaRow: return QSizeF(width, mediaHeight);
    case RobotsRow: return QSizeF(width, EditProgramRobotsCell::cellHeight());
    case TitleRow: return QSizeF(width, titleHeight);
    case DescriptionRow:
        if (!sizingCell_) return QSizeF(width, EditProgramTextViewCell::minimumTextHeight);
        // The spare cell is filled again before every measurement so that it holds the current
        // description. It gets no delegate, so measuring cannot reach the host as an edit. Title
        // and last-cell flag match those of the real row, which keeps the two heights equal.
        sizingCell_->configureForContent(content_, descriptionTitle(), nullptr, false);
        return sizingCell_->preferredLayoutSizeFittingWidth(width);
    // This is 0 until the host sets a footer height. Setting it just stores the number, so the
    // grid sees it when it next asks for sizes.
    default: return QSizeF(width, footerHeight_);
    }
}

}  // namespace kuldar
