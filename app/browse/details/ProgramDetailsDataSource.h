#pragma once

#include "app/browse/details/ContentDetailsDelegate.h"
#include "app/content/records/ActivityTextSectionModel.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace kuldar {

class CollectionView;
class ContentDetailTextCell;
class ContentModel;

// The cards of a shared program's or project's details: section 0 the media and the creator,
// section 1 a text card for the title and one for the description, section 2 the closing
// spacer. Rows are sized for the list's width less 12; text cards are measured on one sizing
// card shared by every list of the process. Main thread only.
class ProgramDetailsDataSource : public CollectionViewDataSource, public CollectionViewDelegateFlowLayout {
public:
    static inline const QString mediaPreviewCell = QStringLiteral("mediaPreviewCell");
    static inline const QString contentTextCell = QStringLiteral("contentTextCell");
    static inline const QString contentCreatorCell = QStringLiteral("contentCreatorCell");
    static inline const QString contentSocialCell = QStringLiteral("contentSocialCell");
    static inline const QString contentSpacerCell = QStringLiteral("contentSpacerCell");
    static constexpr double widthInset = 12;
    static constexpr double programMediaHeight = 210;
    static constexpr double creatorHeight = 80;
    static constexpr double textBottomSpacing = 10;
    static constexpr double textTopSpacing = 20;

    ProgramDetailsDataSource(CollectionView* collectionView, std::shared_ptr<ContentModel> content, ContentDetailsDelegate* delegate,
                             bool userPrograms);
    ~ProgramDetailsDataSource() override;

    const std::shared_ptr<ContentModel>& content() const { return content_; }
    const QList<ActivityTextSectionModel>& textSections() const { return textSections_; }
    bool userPrograms() const { return userPrograms_; }
    double footerHeight() const { return footerHeight_; }
    void setFooterHeight(double height) { footerHeight_ = height; }
    void updateContent(const std::shared_ptr<ContentModel>& content);

    int numberOfSectionsInCollectionView(CollectionView& collectionView) override;
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

private:
    void buildTextSections();
    CollectionViewCell* mediaCell(CollectionView& collectionView, const IndexPath& indexPath);
    CollectionViewCell* creatorCell(CollectionView& collectionView, const IndexPath& indexPath);
    CollectionViewCell* textCell(CollectionView& collectionView, const IndexPath& indexPath);
    static ContentDetailTextCell& sizingCell();

    QPointer<CollectionView> collectionView_;
    std::shared_ptr<ContentModel> content_;
    WeakDelegate<ContentDetailsDelegate> delegate_;
    QList<ActivityTextSectionModel> textSections_;
    double footerHeight_ = 0;
    bool userPrograms_ = false;
};

}  // namespace kuldar
