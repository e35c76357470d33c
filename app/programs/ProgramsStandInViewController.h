#pragma once

#include "app/content/records/ProgramModel.h"
#include "app/programs/editing/EditProgramDelegate.h"
#include "app/shell/navigation/MyProgramsScreen.h"
#include "app/shell/screens/AppViewController.h"

#include <QPointer>

class QListWidget;

namespace kuldar {

class CanvasContainerViewController;
class ObjectStore;
class ProgramImporter;
class SolidButton;

// In place of the programs library's first screen ("Programs" / "MyPrograms"): the stored
// programs, newest first, and "New Program". A program opens the program screen in display
// mode 0, full window; the program screen comes back here when it closes. Each time it appears
// (and when the container asks) it imports the program files opened with the application, with
// the toast "Copied to My Programs". A signed-in user's program has "Edit Program" in its context
// menu: the metadata editor, presented with its close item. The programs library replaces this list.
class ProgramsStandInViewController : public AppViewController, public MyProgramsScreen, public EditProgramDelegate {
    Q_OBJECT
public:
    static inline const QString storyboardName = QStringLiteral("Programs");
    static inline const QString sceneIdentifier = QStringLiteral("MyPrograms");

    // `importer` not owned: the shared one when none is given.
    explicit ProgramsStandInViewController(ObjectStore* store = nullptr, QWidget* parent = nullptr, ProgramImporter* importer = nullptr);

    void reload();
    QList<ProgramModelPtr> programs() const { return programs_; }
    void newProgramTapped();
    // The canvas's name as the list shows it; empty for an unknown type.
    static QString programTypeName(int type);
    // Opens the program screen over the window; null when it is not registered.
    CanvasContainerViewController* openProgram(const ProgramModelPtr& program);
    SolidButton* newProgramButton() const { return newProgramButton_; }
    QListWidget* list() const { return list_; }
    void performViewDidAppear() override;
    // Imports what waits in the Inbox; a failed run shows nothing.
    void importWaitingPrograms();
    // The context menu's entries for a program row: "Edit Program" for a signed-in user.
    QStringList menuTitlesForProgram() const;
    // Presents the metadata editor over a copy of the program in a stack of its own; none when the
    // scene is not registered.
    EditProgramViewController* editProgram(const ProgramModelPtr& program);
    void editProgramControllerDidUpdateProgram(EditProgramViewController* controller, const ProgramModelPtr& program) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;

private:
    ObjectStore* store() const;
    void showProgramMenu(const QPoint& position);

    ObjectStore* store_ = nullptr;
    ProgramImporter* importer_ = nullptr;
    QList<ProgramModelPtr> programs_;
    QListWidget* list_ = nullptr;
    SolidButton* newProgramButton_ = nullptr;
};

}  // namespace kuldar
