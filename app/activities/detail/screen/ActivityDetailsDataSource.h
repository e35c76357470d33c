#pragma once

#include "app/browse/details/TextViewLinkDelegate.h"
#include "app/content/records/ActivityTextSectionModel.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"
#include "app/ui/kit/cells/IndexPath.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

namespace kuldar {

class ActivityAttachedProgramCell;
class ActivityDetailsDelegate;
class ActivityLearningStandardsCell;
class ActivityMetaDataCell;
class ActivityModel;
class ChallengeModel;
class CollectionView;
class ContentDetailTextCell;
class ProgramModel;
class StandardSetModel;

// The cards of one activity's details, or of the learner's started activity: section 0 the
// pictures, the creator and (started) the progress; 1 the title, the description and the meta
// data; 2 the learning standards; 3 the attached program and the text sections; 4 the footer
// ("Cancel Activity" for a started activity the learner may cancel, else a spacer). Rows are as
// wide as the list less 12; the measured ones are measured on one long-lived card per kind.
// Links in the standards go to the delegate, never to the system. Main thread only.
class ActivityDetailsDataSource : public CollectionViewDataSource, public CollectionViewDelegateFlowLayout, public TextViewLinkDelegate {
public:
    static inline const QString mediaPreviewCell = QStringLiteral("mediaPreviewCell");
    static inline const QString contentTextCell = QStringLiteral("contentTextCell");
    static inline const QString contentCreatorCell = QStringLiteral("contentCreatorCell");
    static inline const QString contentSpacerCell = QStringLiteral("contentSpacerCell");
    static inline const QString activitySocialCell = QStringLiteral("activitySocialCell");
    static inline const QString activityMetaDataCell = QStringLiteral("activityMetaDataCell");
    static inline const QString attachedProgramCell = QStringLiteral("attachedProgramCell");
    static inline const QString removeActivityCell = QStringLiteral("removeActivityCell");
    static inline const QString learningStandardsCell = QStringLiteral("learningStandardsCell");
    static constexpr int sectionCount = 5;
    static constexpr int footerSection = 4;
    // The started activity's progress card, under the pictures and the creator.
    static constexpr IndexPath progressItem{0, 2};
    static constexpr double widthInset = 12;
    static constexpr double mediaHeight = 210;
    static constexpr double creatorHeight = 85;
    static constexpr double progressHeight = 80;
    static constexpr double cancelButtonHeight = 50;
    static constexpr double cancelButtonTopSpacing = 10;

    // The started activity may be none; its activity is shown when there is one.
    ActivityDetailsDataSource(CollectionView* collectionView, std::shared_ptr<ActivityModel> activity,
                              std::shared_ptr<ChallengeModel> challenge, ActivityDetailsDelegate* delegate);
    ~ActivityDetailsDataSource() override;
    static std::unique_ptr<ActivityDetailsDataSource> initWithCollectionView(CollectionView* collectionView,
                                                                             const std::shared_ptr<ActivityModel>& activity,
                                                                             ActivityDetailsDelegate* delegate);
    static std::unique_ptr<ActivityDetailsDataSource> initWithCollectionView(CollectionView* collectionView,
                                                                             const std::shared_ptr<ChallengeModel>& challenge,
                                                                             ActivityDetailsDelegate* delegate);

    const std::shared_ptr<ActivityModel>& activity() const { return activity_; }
    const std::shared_ptr<ChallengeModel>& challenge() const { return challenge_; }
    const std::optional<ActivityTextSectionModel>& descriptionSection() const { return descriptionSection_; }
    const QList<ActivityTextSectionModel>& textSections() const { return textSections_; }
    double footerHeight() const { return footerHeight_; }
    void setFooterHeight(double height) { footerHeight_ = height; }

    void updateChallenge(const std::shared_ptr<ChallengeModel>& challenge);
    void updateActivity(const std::shared_ptr<ActivityModel>& activity);
    void reloadActivityDetailsAndFooter(bool withFooter);
    static bool isSectionFooterDisplayedAtIndexPath(const IndexPath& indexPath);
    bool hasLearningStandards() const;
    // The activity's standard sets that hold standards, in its order.
    QList<std::shared_ptr<StandardSetModel>> shownStandardSets() const;
    int numberOfTextSectionCells() const;
    // The program the attached-program card shows: the started activity's own, else the default.
    std::shared_ptr<ProgramModel> program() const;
    // A started activity that is self-assigned or not yet on the service.
    bool canBeCancelled() const;

    int numberOfSectionsInCollectionView(CollectionView& collectionView) override;
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    bool textViewShouldInteractWithURL(const QUrl& url) override;

private:
    struct TextRow {
        QString header;
        std::optional<QString> subHeader;
        std::optional<QString> description;
        double bottomSpacing = 0;
        double topSpacing = 0;
    };
    void registerCells();
    void buildTextSections();
    std::optional<TextRow> textRowAt(const IndexPath& indexPath) const;
    void configureMetaData(ActivityMetaDataCell& cell) const;
    void configureProgram(ActivityAttachedProgramCell& cell) const;
    void configureStandards(ActivityLearningStandardsCell& cell, const IndexPath& indexPath, bool asShown);
    CollectionViewCell* headerCell(CollectionView& collectionView, const IndexPath& indexPath);
    CollectionViewCell* footerCell(CollectionView& collectionView, const IndexPath& indexPath);
    std::optional<QSizeF> measuredSize(const IndexPath& indexPath, int width);

    QPointer<CollectionView> collectionView_;
    std::shared_ptr<ActivityModel> activity_;
    std::shared_ptr<ChallengeModel> challenge_;
    WeakDelegate<ActivityDetailsDelegate> delegate_;
    std::optional<ActivityTextSectionModel> descriptionSection_;
    QList<ActivityTextSectionModel> textSections_;
    double footerHeight_ = 0;
    // Gone with the data source: the footer button's action holds it weakly.
    std::shared_ptr<ActivityDetailsDataSource*> self_;
};

}  // namespace kuldar
