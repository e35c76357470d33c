#pragma once

#include "app/browse/lists/ContainerViewController.h"

namespace kuldar {

// The Programs section of teachers and parents: the user's programs and the maker's samples behind
// the tab menu, the storyboard's initial scene. A sign-in or sign-out brings the first page back.
// Main thread only.
class ProgramsContainerViewController : public ContainerViewController {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("Programs");

    explicit ProgramsContainerViewController(QWidget* parent = nullptr);
    ~ProgramsContainerViewController() override;

    // The scenes of the pages, in order.
    static QStringList pageScenes();
    QList<ViewController*> viewControllers() override;
    bool alwaysShowPageController() const override { return true; }
    std::optional<QString> qrTappedSource() const override;
    void loginChanged() { moveToPage(0); }

protected:
    void viewDidLoad() override;
};

}  // namespace kuldar
