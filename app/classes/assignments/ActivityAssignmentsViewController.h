#pragma once

#include "app/browse/lists/ContentCollectionViewController.h"
#include "app/classes/assignments/ActivityClassDelegate.h"
#include "app/classes/assignments/AssignmentClassesDelegate.h"

#include <memory>

namespace kuldar {

class ActivityAssignmentsDataSource;

// A teacher's assignments, the activities container's last page: one card per assignment, every
// load fresh from the service, no paging. A tapped card is reported and pops out the assignment's
// classes, from which a class's details or the assigned activity open. Main thread only.
class ActivityAssignmentsViewController : public ContentCollectionViewController,
                                          public AssignmentClassesDelegate,
                                          public ActivityClassDelegate {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("Assignments");
    static inline const QString assignmentActivitySegue = QStringLiteral("assignmentActivity");
    static inline const QString classDetailsSegue = QStringLiteral("ActivityClassDetailsSegue");
    static constexpr int startingSide = 50;

    using ContentCollectionViewController::ContentCollectionViewController;

    ActivityAssignmentsDataSource* assignmentsDataSource() const;
    std::optional<QString> analyticsScreenTitle() const override;
    ContentCollectionDataSource* setupDataSources() override;
    bool shouldLoadMoreItems() override { return false; }
    void didSelectItemAtIndexPath(const IndexPath& indexPath) override;
    // A class's assignment was cancelled elsewhere: the list reloads without its loading row.
    void assignmentCanceledForClass() override;
    ModalTransitioningDelegate* assignTransitioningDelegate() const { return assignTransitioningDelegate_.get(); }

    void prepareForSegue(Segue& segue, const QVariant& sender) override;
    // AssignmentClassesDelegate.
    void classSelected(const std::shared_ptr<AssignmentClassModel>& assignmentClass,
                       const std::shared_ptr<ActivityAssignmentModel>& assignment) override;
    void viewActivityForAssignment(const std::shared_ptr<ActivityAssignmentModel>& assignment, AssignmentClassesViewController* popup) override;

private:
    void preparePopup(Segue& segue, const QVariant& sender);

    std::unique_ptr<ModalTransitioningDelegate> assignTransitioningDelegate_;
};

}  // namespace kuldar
