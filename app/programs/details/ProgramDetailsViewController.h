#pragma once

#include "app/browse/details/ContentDetailsViewController.h"
#include "app/content/records/ProgramModel.h"
#include "app/programs/editing/EditProgramDelegate.h"

#include <QPointer>

#include <functional>
#include <memory>

class QAbstractButton;

namespace kuldar {

class DrawerTransitioningDelegate;
class SceneRegistry;

// One program's details (the user's own, a sample of the maker or a community program) on the
// content details screen: its canvas button opens it (an own public program asks first; others
// open as a copy), the More menu edits, copies or deletes it (editing and deleting only the
// user's own), and the robot area pops out the supported robots. Registered as "Programs" /
// "ProgramDetails" and in the main drawer "ProgramDetailsNavigation".
class ProgramDetailsViewController : public ContentDetailsViewController, public EditProgramDelegate {
    Q_OBJECT
public:
    static inline const QString storyboardName = QStringLiteral("Programs");
    static inline const QString sceneIdentifier = QStringLiteral("ProgramDetails");
    static inline const QString editProgramSegue = QStringLiteral("editProgram");
    static inline const QString canvasSegue = QStringLiteral("Canvas");
    static inline const QString supportedRobotsSegue = QStringLiteral("showSupportedRobotsSegue");
    static constexpr int canvasButtonSize = 44;

    explicit ProgramDetailsViewController(QWidget* parent = nullptr);
    ~ProgramDetailsViewController() override;

    // Remembers the program's identifier, to find the stored program again after a sync replaced it.
    void setProgram(const ProgramModelPtr& program);
    void setContent(const std::shared_ptr<ContentModel>& content) override;
    // The shown program; when its stored object went (a sync replaced it), the stored program with
    // the remembered identifier.
    ProgramModelPtr program();
    const QString& programIdentifier() const { return programIdentifier_; }
    QAbstractButton* viewCanvasButton() const;

    void viewButtonTapped(QObject* sender);
    void editButtonTapped(QObject* sender);
    void moreButtonTapped(QObject* sender);
    void dismissTapped(QObject* sender);
    void makeCopyPressed(QObject* sender);
    void robotAreaTapped() override;
    // Reports the view by whose program it is, then opens the program screen in a bottom drawer.
    void loadProgram(const ProgramModelPtr& program);
    // What the canvas button opens: the user's own program itself, any other a shallow copy with a
    // shallow copy of its file, so the canvas never changes the stored sample.
    static ProgramModelPtr programForOpening(const ProgramModelPtr& shown);

    void editProgramControllerDidUpdateProgram(EditProgramViewController* controller, const ProgramModelPtr& program) override;

    QString defaultTitle() const override;
    std::optional<QString> analyticsScreenTitle() const override;
    void updateFooterView() override {}
    void prepareForSegue(Segue& segue, const QVariant& sender) override;

    static void registerScenes(SceneRegistry& registry);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    bool isOwnProgram();
    // The title, the canvas badge and the share item of the program shown.
    void showProgram();
    void openProgram(const ProgramModelPtr& program);
    void showPublicPrompt(QObject* sender);
    void copyThen(const QString& name, std::function<void(const ProgramModelPtr& copy)> done);
    void confirmDelete(QObject* sender);
    void deleteProgram();
    void leaveAfterDelete();

    QString programIdentifier_;
    QPointer<QAbstractButton> viewCanvasButton_;
    std::unique_ptr<DrawerTransitioningDelegate> canvasTransitioningDelegate_;
};

}  // namespace kuldar
