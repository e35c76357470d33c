#pragma once

#include "app/programs/form/UploadMediaDataSourceActions.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace kuldar {

class CollectionView;
class ContentModel;
class EditProgramTextViewCell;

// The form of the media-upload screen: the media, the robots (none allowed), the title, the
// description (as high as its text) and a spacer of the host's footer height, in one section.
// It serves the grid it is given (held weakly) as data source and flow-layout delegate.
class UploadMediaDataSource : public QObject, public CollectionViewDataSource, public CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    enum Row { MediaRow = 0, RobotsRow, TitleRow, DescriptionRow, SpacerRow, RowCount };
    static constexpr double mediaHeight = 225;
    static constexpr double titleHeight = 95;
    static constexpr EdgeInsets sectionInsets{10, 2, 10, 2};

    static std::unique_ptr<UploadMediaDataSource> initWithCollectionView(CollectionView* collectionView, std::shared_ptr<ContentModel> content,
                                                                         UploadMediaDataSourceActions* delegate, bool isSelfAssigned);
    ~UploadMediaDataSource() override;

    const std::shared_ptr<ContentModel>& content() const { return content_; }
    bool isSelfAssigned() const { return isSelfAssigned_; }
    double footerHeight() const { return footerHeight_; }
    void setFooterHeight(double height) { footerHeight_ = height; }

    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView&, int) override { return sectionInsets; }

private:
    UploadMediaDataSource(CollectionView* collectionView, std::shared_ptr<ContentModel> content, UploadMediaDataSourceActions* delegate,
                          bool isSelfAssigned);
    void registerCells(CollectionView& collectionView);
    double itemWidth(const CollectionView& collectionView) const;

    QPointer<CollectionView> collectionView_;
    std::shared_ptr<ContentModel> content_;
    WeakDelegate<UploadMediaDataSourceActions> delegate_;
    bool isSelfAssigned_ = false;
    double footerHeight_ = 0;
    std::unique_ptr<EditProgramTextViewCell> sizingCell_;
};

}  // namespace kuldar
