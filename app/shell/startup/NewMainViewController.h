#pragma once

#include "app/ui/screens/NavContainerLinks.h"
#include "app/shell/startup/StartupPlaceholderScreen.h"

namespace kuldar {

// The main screens' place ("Main" / "NewMain") until the main navigation container with its
// sections is built: onboarding and sign-in lead here. Asked to open a program file or a link,
// it says that this comes later. Its bar's settings button opens the settings ("settingsSegue").
class NewMainViewController : public StartupPlaceholderScreen, public NavContainerLinks {
    Q_OBJECT
public:
    static inline const QString settingsSegue = QStringLiteral("settingsSegue");

    NewMainViewController();

    void checkImport() override;
    void checkDeepLink() override;

protected:
    void viewDidLoad() override;

private:
    void explainLinks();
};

}  // namespace kuldar
