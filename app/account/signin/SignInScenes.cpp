#include "app/account/signin/SignInScenes.h"

#include "app/account/signin/AccountLoginViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/ui/screens/NavigationController.h"

namespace kuldar {

void SignInScenes::registerScenes(SceneRegistry& registry) {
    registry.registerScene(storyboard, accountLoginScene, [] { return new AccountLoginViewController; });
    registry.registerScene(loginStoryboard, navLoginScene,
                           [&registry] { return new NavigationController(registry.instantiate(storyboard, accountLoginScene)); });
    registry.setInitialScene(loginStoryboard, navLoginScene);
    registry.addSegue(storyboard, accountLoginScene,
                      SegueTemplate::push(AccountLoginViewController::accountNotActivatedSegue, QStringLiteral("Verify"), QStringLiteral("SignUp")));
    // The sign-up flow lives in its own storyboard: a new account opens its drawer; a first OAuth
    // sign-in goes straight to the form with the identity the service sent.
    registry.addSegue(storyboard, accountLoginScene,
                      SegueTemplate::modal(AccountLoginViewController::signUpSegue, QStringLiteral("SignUpDrawer"), std::nullopt,
                                           QStringLiteral("SignUp")));
    registry.addSegue(storyboard, accountLoginScene,
                      SegueTemplate::push(AccountLoginViewController::ssoTermsSegue, QStringLiteral("SignUpForm"), QStringLiteral("SignUp")));
}

}  // namespace kuldar
