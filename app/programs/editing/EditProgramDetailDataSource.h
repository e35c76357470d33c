#pragma once

#include "app/content/records/ProgramModel.h"
#include "app/programs/editing/EditProgramDataSourceActions.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

namespace kuldar {

class CollectionView;
class EditProgramTextViewCell;

// The metadata editor's form: the media, the robots (left out for a program of the virtual
// robot), the title and the description (as high as its text), each row 12 points narrower than
// the grid. The rows edit the program they are given directly.
class EditProgramDetailDataSource : public QObject, public CollectionViewDataSource, public CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    enum Row { MediaRow = 0, RobotsRow = 1, TitleRow = 2, DescriptionRow = 3 };
    static constexpr double mediaHeight = 225;
    static constexpr double titleHeight = 95;
    static constexpr double widthInset = 12;

    // Registers the rows on the grid (held weakly); the grid's sizes are answered through the
    // screen, which forwards them here.
    EditProgramDetailDataSource(CollectionView* collectionView, ProgramModelPtr content, EditProgramDataSourceActions* delegate);
    ~EditProgramDetailDataSource() override;

    const ProgramModelPtr& content() const { return content_; }
    const QList<Row>& rows() const { return rows_; }
    // The row shown at an item, if any.
    std::optional<Row> rowAt(int item) const;
    // The item of a row, -1 when the form does not show it.
    int itemOf(Row row) const { return int(rows_.indexOf(row)); }

    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

private:
    QPointer<CollectionView> collectionView_;
    ProgramModelPtr content_;
    WeakDelegate<EditProgramDataSourceActions> delegate_;
    QList<Row> rows_;
    std::unique_ptr<EditProgramTextViewCell> sizingCell_;
};

}  // namespace kuldar
