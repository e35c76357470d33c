#pragma once

#include "app/browse/lists/ProgramContentCollectionViewController.h"
#include "app/classes/activities/ClassroomSectionHeaderViewController.h"
#include "app/classes/programs/StudentProgramsType.h"
#include "app/ui/screens/HeaderActionDelegate.h"

#include <QPointer>

#include <optional>

namespace kuldar {


// One of the class's program lists for a class-code learner, read-only, under the class banner:
// the teacher's ("Resources"), the classmates' ("Classmates") or the learners'. The navigation
// sets the list's type (the property "type": 0 teachers, 1 classmates, 2 learners) before the view
// loads; the data source, the empty title and the banner's title are chosen then. A tapped program
// opens its details as someone else's. Main thread only.
class StudentProgramsViewController : public ProgramContentCollectionViewController,
                                      public ClassroomSectionHeaderViewControllerDelegate,
                                      public HeaderActionClient {
    Q_OBJECT
    Q_PROPERTY(int type READ typeNumber WRITE setTypeNumber)
public:
    static inline const QString sceneIdentifier = QStringLiteral("StudentPrograms");
    static inline const QString programDetailSegue = QStringLiteral("ProgramDetail");

    explicit StudentProgramsViewController(QWidget* parent = nullptr);
    ~StudentProgramsViewController() override;

    std::optional<StudentProgramsType> type() const { return type_; }
    void setType(std::optional<StudentProgramsType> type) { type_ = type; }
    // -1 for none.
    int typeNumber() const { return type_ ? int(*type_) : -1; }
    void setTypeNumber(int number) { type_ = StudentProgramsTypeInfo::fromNumber(number); }

    HeaderActionDelegate* actionDelegate() const { return actionDelegate_; }
    void setHeaderActionDelegate(HeaderActionDelegate* delegate) override { actionDelegate_ = delegate; }
    ProgramContentCollectionDataSource* dataSource() const { return dataSource_; }
    ClassroomSectionHeaderViewController* banner() const { return banner_; }

    ContentCollectionDataSource* setupDataSources() override;
    bool shouldLoadMoreItems() override;
    void didSelectItemAtIndexPath(const IndexPath& indexPath) override;
    void didDeselectItemAtIndexPath(const IndexPath& /*indexPath*/) override {}
    void prepareForSegue(Segue& segue, const QVariant& sender) override;
    std::optional<QString> analyticsScreenTitle() const override;
    void didTapAtActivityCodeButton() override {}
    void didTapAtQRButton() override;

protected:
    void viewDidLoad() override;

private:
    std::optional<StudentProgramsType> type_;
    HeaderActionDelegate* actionDelegate_ = nullptr;
    QPointer<ProgramContentCollectionDataSource> dataSource_;
    QPointer<ClassroomSectionHeaderViewController> banner_;
};

}  // namespace kuldar
