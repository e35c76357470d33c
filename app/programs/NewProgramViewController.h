#pragma once

#include "app/browse/filters/FilterProgramTypeDelegate.h"
#include "app/browse/filters/RobotDelegate.h"
#include "app/content/records/ProgramModel.h"
#include "app/platform/ForwardingTransitioningDelegate.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"
#include "app/ui/popups/presentation/ModalViewController.h"

#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace kuldar {

class CollectionView;
class ContentManager;
class SolidButton;
class TextField;

// The new-program sheet, a pop-out card: the program's name, its canvas (Draw, Blocks, Text, and
// where offered Virtual Bot) and the robots it is for. Create makes the program through the
// content manager (stored and sent, unless uploads are suppressed: then the caller owns it),
// closes the card and hands the program to the completion; Cancel closes it and hands none. A
// card closed any other way calls nothing.
class NewProgramViewController : public ModalViewController,
                                 public ForwardingTransitioningDelegate,
                                 public CollectionViewDataSource,
                                 public CollectionViewDelegateFlowLayout,
                                 public FilterProgramTypeDelegate,
                                 public RobotDelegate {
    Q_OBJECT
public:
    using Completion = std::function<void(const ProgramModelPtr&)>;
    static inline const QString storyboardName = QStringLiteral("Programs");
    static inline const QString sceneIdentifier = QStringLiteral("newProgram");
    static constexpr int programTypeRowHeight = 110;
    static constexpr int maximumHeight = 580;

    // Made from the scene with a Blocks canvas; not shown yet. No title: the field shows the
    // placeholder "Program Name".
    static NewProgramViewController* createWithTitle(const std::optional<QString>& title, bool showVirtual, Completion completion,
                                                     bool suppressUpload);
    explicit NewProgramViewController(QWidget* parent = nullptr);

    void showFromViewController(ViewController& presenter);
    // 400 wide on the desktop (300 elsewhere) but at most 0.9 of the window; 0.9 of the
    // presenter's height up to 580.
    static QSize preferredContentSizeFor(int keyWindowWidth, int presentingHeight, bool desktop);
    static int robotRowHeight();
    // The robot chosen at first: the last connected robot's model as the grid offers it, or Kest.
    static int defaultRobotType(int latestRobotConnected);

    int programType() const { return programType_; }
    QString selectedProgramType() const;
    bool virtualEnv() const { return virtualEnv_; }
    void setVirtualEnv(bool virtualEnv);
    bool showVirtual() const { return showVirtual_; }
    bool suppressUpload() const { return suppressUpload_; }
    // In the robot table's display order.
    QList<int> selectedRobotKeys() const;
    // The manager that makes the program; the shared one by default.
    void setContentManager(ContentManager* manager) { contentManager_ = manager; }

    void programTypeSelected(const std::optional<QString>& programType, bool virtualEnv) override;
    void robotSelected(std::optional<int> identifier) override;
    void createButtonTapped();
    void cancelButtonTapped();
    // Return ends editing; it creates nothing.
    bool textFieldShouldReturn();

    TextField* programNameField() const { return programNameField_; }
    CollectionView* collectionView() const { return collectionView_; }
    SolidButton* createProgramButton() const { return createProgramButton_; }
    SolidButton* cancelButton() const { return cancelButton_; }

    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;
    const ViewController* forwardingScreen() const override { return this; }
    TransitioningDelegate* ownTransitioningDelegate() override { return modalTransitioningDelegate_.get(); }

private:
    void buildCard();
    CollectionViewCell* programTypeCell(CollectionView& collectionView, const IndexPath& indexPath);
    CollectionViewCell* robotCell(CollectionView& collectionView, const IndexPath& indexPath);
    RobotModelList chosenRobots() const;
    void finish(const ProgramModelPtr& program);

    std::optional<QString> prefilledTitle_;
    Completion completionBlock_;
    bool suppressUpload_ = false;
    bool showVirtual_ = true;
    int programType_ = 0;
    bool virtualEnv_ = false;
    QSet<int> selectedRobotKeys_;
    bool finishing_ = false;
    ContentManager* contentManager_ = nullptr;
    std::unique_ptr<ModalTransitioningDelegate> modalTransitioningDelegate_;

    TextField* programNameField_ = nullptr;
    CollectionView* collectionView_ = nullptr;
    SolidButton* createProgramButton_ = nullptr;
    SolidButton* cancelButton_ = nullptr;
};

}  // namespace kuldar
