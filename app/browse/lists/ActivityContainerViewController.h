#pragma once

#include "app/browse/lists/ContainerViewController.h"

namespace kuldar {

// The Activities section of teachers and parents: the workbook, the maker's, the community's and
// the curriculum's activities, and for a signed-in user who is no learner the assignments, behind
// the tab menu. The pages follow every sign-in and sign-out; a tutorial that ends on the
// activities hands over to the right page. Main thread only.
class ActivityContainerViewController : public ContainerViewController {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("Activities");
    static inline const QString workbookScene = QStringLiteral("MyWorkbook");
    static inline const QString kuldarScene = QStringLiteral("KuldarActivities");
    static inline const QString communityScene = QStringLiteral("CommunityActivities");
    static inline const QString premiumScene = QStringLiteral("PremiumActivities");
    static inline const QString assignmentsScene = QStringLiteral("Assignments");

    explicit ActivityContainerViewController(QWidget* parent = nullptr);
    ~ActivityContainerViewController() override;

    // The scenes of the pages for who is signed in now, in order.
    static QStringList pageScenes();
    QList<ViewController*> viewControllers() override;
    bool alwaysShowPageController() const override { return true; }
    std::optional<QString> qrTappedSource() const override;
    void loginChanged();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};

}  // namespace kuldar
