#pragma once

#include "app/activities/upload/UploadProgramViewControllerDelegate.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/popups/base/PopupContainerProtocol.h"
#include "app/ui/popups/presentation/ModalViewController.h"

#include <functional>
#include <memory>

class QLabel;

namespace kuldar {

class ActivityModel;
class CollectionView;
class SolidButton;
class UserProgramDataSource;

// The learner's own programs in a popup, one of which is chosen as an activity's work or as the
// program of the started activity ("Replace"). Deleted and refused programs are never listed.
// One program at a time is selected (a second tap clears it); the warning under the list says
// what choosing it means, and the popup's height follows it. Upload checks the connection and,
// for work, that the program is complete; a private program handed in to a self-assigned
// activity becomes public so that it goes to moderation. The popup stays up: the delegate
// closes it. Main thread only.
class UploadMyProgramsViewController : public ModalViewController,
                                       public CollectionViewDelegateFlowLayout,
                                       public PopupContainerProtocol {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("UploadMyPrograms");
    static constexpr double cornerRadius = 4;
    static constexpr int collectionViewHeight = 200;
    static constexpr double resizeSeconds = 0.3;

    explicit UploadMyProgramsViewController(QWidget* parent = nullptr);
    ~UploadMyProgramsViewController() override;

    const std::shared_ptr<ActivityModel>& activity() const { return activity_; }
    void setActivity(const std::shared_ptr<ActivityModel>& activity) { activity_ = activity; }
    UploadProgramViewControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(UploadProgramViewControllerDelegate* delegate) { delegate_.set(delegate); }
    bool isLinkedProgram() const { return isLinkedProgram_; }
    void setIsLinkedProgram(bool linked);
    bool isSelfAssigned() const { return isSelfAssigned_; }
    void setIsSelfAssigned(bool selfAssigned) { isSelfAssigned_ = selfAssigned; }

    // Whether the content service can be reached; the service client's unless a test sets one.
    static void setNetworkCheck(std::function<bool()> isOnline);

    DismissClosure dismissClosure() const override { return dismissClosure_; }
    void setDismissClosure(DismissClosure closure) override { dismissClosure_ = std::move(closure); }
    ResizeClosure resizeClosure() const override { return resizeClosure_; }
    void setResizeClosure(ResizeClosure closure) override { resizeClosure_ = std::move(closure); }

    UserProgramDataSource* dataSource() const { return dataSource_.get(); }
    CollectionView* collectionView() const { return collectionView_; }
    QLabel* warningText() const { return warningText_; }
    SolidButton* uploadButton() const { return uploadButton_; }
    SolidButton* cancelButton() const { return cancelButton_; }
    std::shared_ptr<ProgramModel> selectedProgram() const;

    void uploadTapped(QObject* sender);
    void cancelTapped();
    // The height the popup wants for what the screen shows now.
    int fittingHeight() const;

    void didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    void willDisplayCell(CollectionView& collectionView, CollectionViewCell& cell, const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView& collectionView, int section) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildViews();
    void selectionChanged(const QList<std::shared_ptr<ProgramModel>>& before);
    void updateWarning();
    void loadMoreIfNeeded(const IndexPath& indexPath);
    bool isOnline() const;

    std::shared_ptr<ActivityModel> activity_;
    WeakDelegate<UploadProgramViewControllerDelegate> delegate_;
    bool isLinkedProgram_ = false;
    bool isSelfAssigned_ = false;
    DismissClosure dismissClosure_;
    ResizeClosure resizeClosure_;
    std::unique_ptr<UserProgramDataSource> dataSource_;
    CollectionView* collectionView_ = nullptr;  // children of the screen
    QLabel* warningText_ = nullptr;
    SolidButton* uploadButton_ = nullptr;
    SolidButton* cancelButton_ = nullptr;
};

}  // namespace kuldar
