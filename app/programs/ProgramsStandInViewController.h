#pragma once

#include "app/content/records/ProgramModel.h"
#include "app/shell/screens/AppViewController.h"

#include <QPointer>

class QListWidget;

namespace kuldar {

class CanvasContainerViewController;
class ObjectStore;
class SolidButton;

// In place of the programs library's first screen ("Programs" / "MyPrograms"): the stored
// programs, newest first, and "New Program". A program opens the program screen in display
// mode 0, full window; the program screen comes back here when it closes. The programs library
// replaces this list.
class ProgramsStandInViewController : public AppViewController {
    Q_OBJECT
public:
    static inline const QString storyboardName = QStringLiteral("Programs");
    static inline const QString sceneIdentifier = QStringLiteral("MyPrograms");

    explicit ProgramsStandInViewController(ObjectStore* store = nullptr, QWidget* parent = nullptr);

    void reload();
    QList<ProgramModelPtr> programs() const { return programs_; }
    void newProgramTapped();
    // Opens the program screen over the window; null when it is not registered.
    CanvasContainerViewController* openProgram(const ProgramModelPtr& program);
    SolidButton* newProgramButton() const { return newProgramButton_; }
    QListWidget* list() const { return list_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;

private:
    ObjectStore* store() const;

    ObjectStore* store_ = nullptr;
    QList<ProgramModelPtr> programs_;
    QListWidget* list_ = nullptr;
    SolidButton* newProgramButton_ = nullptr;
};

}  // namespace kuldar
