#pragma once

#include "app/activities/detail/screen/AssignActivityPicker.h"
#include "app/classes/assignments/AssignButtonDelegate.h"
#include "app/content/classes/ClassModel.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"
#include "app/ui/popups/presentation/ModalViewController.h"

#include <QSize>
#include <QSizeF>
#include <QStringList>

class QBoxLayout;
class QLabel;

namespace kuldar {

class AssignActivityDelegate;
class Button;
class CollectionView;
class SolidButton;

// The pop-out card in which a teacher picks the classes to assign an activity to: a column of
// class buttons toggled on and off, "Assign" once something is chosen (the delegate assigns and
// closes the card), "Cancel", and the link to the service's page where classes are made. The
// presenter sets the classes and the delegate. Main thread only.
class AssignActivityViewController : public ModalViewController,
                                     public AssignActivityPicker,
                                     public AssignButtonDelegate,
                                     public CollectionViewDataSource,
                                     public CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = AssignActivityPicker::sceneIdentifier;
    static constexpr double itemHeight = 50;
    static constexpr double cornerRadius = 4;
    // The card's size over a screen of that size: at most 400 wide and tall enough for the
    // classes (60 each and 180 for the rest), at most 0.9 and 0.6 of the screen, whole points.
    static QSize popupSize(const QSizeF& screenSize, int classCount);

    explicit AssignActivityViewController(QWidget* parent = nullptr);

    QSize popupSizeOver(const QSizeF& screenSize) const override { return popupSize(screenSize, int(classList_.size())); }

    const ClassList& classList() const override { return classList_; }
    void setClassList(ClassList classes) override;
    AssignActivityDelegate* delegate() const { return delegate_; }
    void setDelegate(AssignActivityDelegate* delegate) override { delegate_ = delegate; }
    const QStringList& selectedClasses() const { return selectedClasses_; }
    CollectionView* collectionView() const { return collectionView_; }
    SolidButton* assignButton() const { return assignButton_; }
    Button* cancelButton() const { return cancelButton_; }
    Button* createClassButton() const { return createClassButton_; }

    StatusBarStyle preferredStatusBarStyle() const override { return StatusBarStyle::LightContent; }
    void classSelected(const std::shared_ptr<ClassModel>& classModel) override;
    void applyTapped();
    void cancelTapped();
    void createClassTapped(QObject* sender);

    int numberOfSectionsInCollectionView(CollectionView& collectionView) override { Q_UNUSED(collectionView); return 1; }
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView& collectionView, int section) override;
    std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView& collectionView, int section) override;

protected:
    void traitCollectionDidChange(const TraitCollection& previous) override;
    void viewDidLoad() override;

private:
    void buildButtons(QBoxLayout* column);
    void updateAssignButton();

    ClassList classList_;
    AssignActivityDelegate* delegate_ = nullptr;
    QStringList selectedClasses_;
    QLabel* titleLabel_ = nullptr;  // children of the screen
    CollectionView* collectionView_ = nullptr;
    SolidButton* assignButton_ = nullptr;
    Button* cancelButton_ = nullptr;
    Button* createClassButton_ = nullptr;
};

}  // namespace kuldar
