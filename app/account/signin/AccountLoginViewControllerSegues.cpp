/*
 * Hands the sign-in screen's data to the screen a segue opens, choosing by the destination's class
 * and not by the segue's identifier. What the sender holds depends on the path: an error code for
 * the verification, an OAuth identity or nothing for the sign-up. Destinations of other classes
 * receive nothing.
 */
#include "app/account/signin/AccountLoginViewController.h"

#include "app/account/oauth/OAuthSignInUserInfo.h"
#include "app/account/signin/SignInFields.h"
#include "app/account/signup/SignUpAccountType.h"
#include "app/account/signup/screens/SignUpTableViewController.h"
#include "app/account/signup/screens/SignUpViewController.h"
#include "app/account/signup/screens/VerifyViewController.h"
#include "app/platform/Segue.h"
#include "app/platform/UINavigationController.h"
#include "app/ui/kit/inputs/TextField.h"

namespace kuldar {

namespace {

// A container's first screen stands for it.
ViewController* screenOf(ViewController* destination) {
    // A plain screen, or a stack that is still empty, is returned as it is.
    auto* stack = qobject_cast<UINavigationController*>(destination);
    return stack && !stack->viewControllers().isEmpty() ? stack->viewControllers().first() : destination;
}

}  // namespace

void AccountLoginViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    AppViewController::prepareForSegue(segue, sender);
    ViewController* destination = screenOf(segue.destination());
    if (auto* verify = qobject_cast<VerifyViewController*>(destination)) {
        verify->setUsername(SignInFields::trimmedUserName(userName_->text()));
        verify->setPassword(password_->text());
        // Any sender other than the learner code yields an educator.
        verify->setAccountType(sender.toInt() == VerifyViewController::notActivatedLearnerCode ? SignUpAccountTypeLearnerUnder13
                                                                                              : SignUpAccountTypeEducator);
    } else if (auto* accountType = qobject_cast<SignUpViewController*>(destination)) {
        // Create Account sends an empty variant, which fails this test and leaves the identity
        // unset.
        if (sender.canConvert<OAuthSignInUserInfo>()) accountType->setOAuthUserInfo(sender.value<OAuthSignInUserInfo>());
    } else if (auto* form = qobject_cast<SignUpTableViewController*>(destination)) {
        form->setAccountType(SignUpAccountTypeAcceptTerms);
    }
}

}  // namespace kuldar
