#pragma once

#include "app/classes/activities/ClassroomSectionHeaderViewController.h"
#include "app/classes/programs/StudentProgramsMyDataSource.h"
#include "app/programs/screens/MyProgramsViewController.h"
#include "app/ui/screens/HeaderActionDelegate.h"

#include <QPointer>

#include <memory>

namespace kuldar {

class DrawerTransitioningDelegate;

// A class-code learner's own programs under the class banner: the user's program list with an
// add-program card in front of the programs (so grid place n shows program n - 1), a share button
// on each card, and a new program that opens at once in the program screen. Main thread only.
class StudentMyProgramsViewController : public MyProgramsViewController,
                                        public ClassroomSectionHeaderViewControllerDelegate,
                                        public HeaderActionClient {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("StudentMyPrograms");

    explicit StudentMyProgramsViewController(QWidget* parent = nullptr);
    ~StudentMyProgramsViewController() override;

    HeaderActionDelegate* actionDelegate() const { return actionDelegate_; }
    void setHeaderActionDelegate(HeaderActionDelegate* delegate) override { actionDelegate_ = delegate; }
    StudentProgramsMyDataSource* dataSource() const { return dataSource_; }
    ClassroomSectionHeaderViewController* banner() const { return banner_; }
    DrawerTransitioningDelegate* canvasTransitioningDelegate() const { return canvasTransitioningDelegate_.get(); }

    ContentCollectionDataSource* setupDataSources() override;
    // One place lower in a section that shows the add card (its own place becomes -1).
    IndexPath modifiedIndexPath(const IndexPath& indexPath) override;
    bool holdsAddProgramCell(int section);
    void didSelectItemAtIndexPath(const IndexPath& indexPath) override;
    void prepareForSegue(Segue& segue, const QVariant& sender) override;
    std::optional<QString> analyticsScreenTitle() const override;
    void didTapAtActivityCodeButton() override {}
    void didTapAtQRButton() override;

    // The new-program sheet; a program made there opens in the program screen.
    void startNewProgram();
    void studentProgramCreated(const ProgramModelPtr& program);

protected:
    void viewDidLoad() override;

private:
    HeaderActionDelegate* actionDelegate_ = nullptr;
    QPointer<StudentProgramsMyDataSource> dataSource_;
    QPointer<ClassroomSectionHeaderViewController> banner_;
    std::unique_ptr<DrawerTransitioningDelegate> canvasTransitioningDelegate_;
};

}  // namespace kuldar
