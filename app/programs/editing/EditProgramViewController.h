#pragma once

#include "app/programs/editing/EditProgramDelegate.h"
#include "app/programs/editing/ProgramEditingViewController.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QPointer>

namespace kuldar {

class BarButtonItem;
class EditProgramDetailDataSource;

// The program metadata editor ("Programs" / "EditProgram"): the owner changes the media, robots,
// title and description of a copy of a stored program and saves it with Done. Presented from the
// programs list (`source` 1) it has a close item, pushed from the details a back item. Done checks
// what a public program needs, saves (on the device only when nobody is signed in) and hands a
// copy of the saved program to the delegate, which closes the editor.
class EditProgramViewController : public ProgramEditingViewController, public CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static inline const QString storyboardName = QStringLiteral("Programs");
    static inline const QString sceneIdentifier = QStringLiteral("EditProgram");
    enum Source : int { FromDetails = 0, FromProgramsList = 1 };
    static constexpr EdgeInsets formInsets{10, 2, 10, 2};

    explicit EditProgramViewController(QWidget* parent = nullptr);
    ~EditProgramViewController() override;

    EditProgramDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(EditProgramDelegate* delegate) { delegate_.set(delegate); }
    int source() const { return source_; }
    void setSource(int source) { source_ = source; }
    EditProgramDetailDataSource* editProgramDataSource() const { return editProgramDataSource_.get(); }
    BarButtonItem* leftItem() const;
    BarButtonItem* doneItem() const;

    std::optional<QString> analyticsScreenTitle() const override;

    void closeButtonTapped(QObject* sender) override;
    void backButtonTapped(QObject* sender);
    void dismissTapped(QObject* sender) { closeButtonTapped(sender); }
    void doneButtonTapped(QObject* sender);
    // Through the content manager: sent to the service, with the HUD's progress.
    void saveProgram();
    // `localOnly`: written to the device's store only (nobody signed in).
    void saveProgram(bool localOnly);

    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void reloadMediaSection() override;
    QObject* closeSender() const override;

private:
    void setupBarItems();
    // Leaves as opened: dismissed from the programs list, popped from the details.
    void leave();
    void pop();
    void dismissEditor();
    // The message of the first thing a public program lacks, with its title; none when complete.
    std::optional<std::pair<QString, QString>> missingRequirement() const;
    void saveLocally();
    void programSaved(const ProgramModelPtr& saved);

    WeakDelegate<EditProgramDelegate> delegate_;
    int source_ = FromDetails;
    std::unique_ptr<EditProgramDetailDataSource> editProgramDataSource_;
    QPointer<BarButtonItem> leftItem_;
    QPointer<BarButtonItem> doneItem_;
};

}  // namespace kuldar
