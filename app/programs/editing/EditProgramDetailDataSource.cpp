/*
 * Feeds the rows of the program editing form to a grid and answers how big each one is. The
 * constructor settles the list of rows once; after that, counting, building and sizing go through
 * that list, so an item index is not taken for a row kind. Cells are filled from one shared
 * program, and the description's height comes from a spare cell filled the same way as the shown
 * one.
 */
#include "app/programs/editing/EditProgramDetailDataSource.h"

#include "app/platform/StringTable.h"
#include "app/programs/form/EditProgramMediaCell.h"
#include "app/programs/form/EditProgramRobotsCell.h"
#include "app/programs/form/EditProgramTextFieldCell.h"
#include "app/programs/form/EditProgramTextViewCell.h"
#include "app/programs/form/ProgramFormLayouts.h"
#include "app/ui/kit/cells/CollectionView.h"

#include <algorithm>

namespace kuldar {

namespace {

QString robotsTitle() { return localized(QStringLiteral("Compatible Robots")); }
QString titleTitle() { return localized(QStringLiteral("Title")); }
QString descriptionTitle() { return localized(QStringLiteral("Description")); }

// The factory holds its own copy of the nib name, because the grid calls it after this function
// has returned.
CollectionView::CellFactory nibCell(const QString& nibName) {
    return [nibName] { return ProgramFormLayouts::cellFromNib(nibName); };
}

template <typename T>
T* dequeue(CollectionView& collectionView, const QString& identifier, const IndexPath& indexPath) {
    // Null when the dequeued cell is of another class; the callers then skip the filling and
    // return null.
    return qobject_cast<T*>(collectionView.dequeueReusableCell(identifier, indexPath));
}

}  // namespace

EditProgramDetailDataSource::EditProgramDetailDataSource(CollectionView* collectionView, ProgramModelPtr content,
                                                         EditProgramDataSourceActions* delegate)
    : collectionView_(collectionView), content_(std::move(content)) {
    delegate_.set(delegate);
    rows_ = {MediaRow, RobotsRow, TitleRow, DescriptionRow};
    // Reads content_, since the content parameter has already been moved from.
    if (ProgramModel::isUseVirtualRobotForProgram(content_.get())) rows_.removeAll(RobotsRow);
    // This cell only measures text and is not put on the grid. If the cast fails it stays null and
    // sizing uses a fixed height.
    sizingCell_.reset(qobject_cast<EditProgramTextViewCell*>(ProgramFormLayouts::cellFromNib(QStringLiteral("EditProgramTextViewCell"))));
    if (!collectionView) return;
    collectionView->registerClass(EditProgramRobotsCell::reuseIdentifier, nibCell(QStringLiteral("EditProgramRobotsCell")));
    collectionView->registerClass(EditProgramTextFieldCell::reuseIdentifier, nibCell(QStringLiteral("EditProgramTextFieldCell")));
    collectionView->registerClass(EditProgramTextViewCell::reuseIdentifier, nibCell(QStringLiteral("EditProgramTextViewCell")));
    collectionView->registerClass(EditProgramMediaCell::reuseIdentifier, nibCell(QStringLiteral("EditProgramMediaCell")));
    collectionView->setDataSource(this);
}

EditProgramDetailDataSource::~EditProgramDetailDataSource() = default;

// Without the robots row the list is media, title, description: item 1 is then TitleRow, although
// its enum value is 2, and item 3 has no row.
std::optional<EditProgramDetailDataSource::Row> EditProgramDetailDataSource::rowAt(int item) const {
    if (item < 0 || item >= rows_.size()) return std::nullopt;
    return rows_.at(item);
}

int EditProgramDetailDataSource::numberOfItemsInSection(CollectionView&, int) { return int(rows_.size()); }

CollectionViewCell* EditProgramDetailDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    const std::optional<Row> row = rowAt(indexPath.row);
    if (!row) return nullptr;
    EditProgramDataSourceActions* actions = delegate_.get();
    switch (*row) {
    case MediaRow: {
        auto* cell = dequeue<EditProgramMediaCell>(collectionView, EditProgramMediaCell::reuseIdentifier, indexPath);
        if (cell) cell->configureForContent(content_, actions);
        return cell;
    }
    case RobotsRow: {
        auto* cell = dequeue<EditProgramRobotsCell>(collectionView, EditProgramRobotsCell::reuseIdentifier, indexPath);
        if (cell) cell->configureForContent(content_, robotsTitle(), false);
        return cell;
    }
    case TitleRow: {
        auto* cell = dequeue<EditProgramTextFieldCell>(collectionView, EditProgramTextFieldCell::reuseIdentifier, indexPath);
        if (cell) cell->configureForContent(content_, titleTitle(), actions);
        return cell;
    }
    case DescriptionRow: {
        auto* cell = dequeue<EditProgramTextViewCell>(collectionView, EditProgramTextViewCell::reuseIdentifier, indexPath);
        if (cell) cell->configureForContent(content_, descriptionTitle(), actions, true);
        return cell;
    }
    }
    return nullptr;
}

std::optional<QSizeF> EditProgramDetailDataSource::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    const std::optional<Row> row = rowAt(indexPath.row);
    if (!row) return std::nullopt;
    // A grid 400 wide gives rows of 388; one only 10 wide gives 0 instead of -2.
    const double width = std::max(0.0, collectionView.width() - widthInset);
    switch (*row) {
    case MediaRow: return QSizeF(width, mediaHeight);
    case RobotsRow: return QSizeF(width, EditProgramRobotsCell::cellHeight());
    case TitleRow: return QSizeF(width, titleHeight);
    case DescriptionRow:
        if (!sizingCell_) return QSizeF(width, EditProgramTextViewCell::minimumTextHeight + EditProgramTextViewCell::bottomSpace);
        // Title and last flag must match those used for the shown cell, or the measured height
        // would not fit it. Null actions keep the measuring from reaching the screen.
        sizingCell_->configureForContent(content_, descriptionTitle(), nullptr, true);
        return sizingCell_->preferredLayoutSizeFittingWidth(width);
    }
    return std::nullopt;
}

}  // namespace kuldar
