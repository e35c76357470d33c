/*
 * Builds popups that differ mainly in their buttons and in what a press does to the popup. The
 * plain ones go through alignedPopup, which takes the scene, lets a lambda make the buttons for
 * that popup and configures it once; those with a scene of their own, and the first "No User Data"
 * step, do the same by hand. The popup must exist before its buttons, because the dismissing
 * actions are bound to it, so each path checks for null first and returns null without building
 * buttons. Caller actions are moved into the buttons, which then hold them.
 */
#include "app/ui/popups/factory/PopupFactory.h"

#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/base/PopupViewControllerContainer.h"
#include "app/ui/popups/factory/PopupActions.h"
#include "app/ui/popups/factory/PopupConstruction.h"
#include "app/ui/popups/factory/PopupLinks.h"
#include "app/ui/popups/special/PopupViewControllerDownloadCSV.h"
#include "app/ui/popups/special/PopupViewControllerLegalAcceptance.h"
#include "app/ui/popups/special/PopupViewControllerPreference.h"
#include "app/ui/popups/special/PopupViewControllerVerify.h"

// The firmware, session, "No User Data", quiz and special popups.
namespace kuldar {

namespace {

using Build = PopupConstruction;
using Actions = PopupActions;

// These labels are functions rather than constants, so the string table is asked each time a popup
// is built.
QString cancel() { return Build::text("Cancel", "Cancel button"); }
QString ok() { return Build::text("OK", "OK button"); }
QString noUserDataTitle() { return Build::text("\"No User Data\" Mode", "No data pop up title"); }

// Without animation and without blocks, the detail aligned as given.
template <typename MakeButtons>
PopupViewControllerAnimation* alignedPopup(const QString& title, const QString& detail, Qt::Alignment alignment,
                                           MakeButtons makeButtons, const QString& urlString = {},
                                           const std::optional<QUrl>& url = {}) {
    // makeButtons runs at most once, and only when there is a popup. The callers' lambdas rely on
    // this: they capture actions by reference and move them out, so a second call would pass on
    // actions already moved from.
    PopupViewControllerAnimation* popup = Build::animationPopup();
    if (!popup) return nullptr;
    // A missing link becomes an empty QUrl here, while urlString is passed on unchanged.
    popup->configureWith(title, detail, alignment, makeButtons(popup), urlString, url.value_or(QUrl()));
    return popup;
}

}  // namespace

// The container gets only its content; the other two arguments of configureWith stay empty. When
// the scene yields no popup, content is left untouched and null is returned.
PopupViewControllerContainer* PopupFactory::containerPopupWith(ViewController* content) {
    auto* popup = Build::scene<PopupViewControllerContainer>(containerScene);
    if (popup) popup->configureWith(content, {}, {});
    return popup;
}

// The run index is handed over before the popup is returned, so the caller receives it already
// configured for that run.
PopupViewControllerDownloadCSV* PopupFactory::downloadCSVPopupWith(qint64 runIndex) {
    auto* popup = Build::scene<PopupViewControllerDownloadCSV>(PopupViewControllerDownloadCSV::sceneIdentifier);
    if (popup) popup->configureWithRunIndex(runIndex);
    return popup;
}

// The popup records the agreement itself when its button is pressed with both boxes checked.
PopupViewControllerLegalAcceptance* PopupFactory::legalAcceptancePopup() {
    // The action given to the button is only the dismissal, so a caller has no block of its own to
    // pass in. The agreement is handled inside the popup's class, and a change to what is recorded
    // belongs there.
    auto* popup = Build::scene<PopupViewControllerLegalAcceptance>(PopupViewControllerLegalAcceptance::sceneIdentifier);
    if (!popup) return nullptr;
    const ButtonInfoList buttons{Build::button(Build::text("Agree & Submit", "Agree & submit button"), Actions::dismiss(popup))};
    // The empty arguments after the buttons include the link title and its address, the places
    // that noDataModeInstructionPopupWithOkAction fills with "Learn More".
    popup->configureWithAnimationName(
        QStringLiteral("animation_legal"), true, false, Build::text("Welcome!", "Legal acceptance popup title"),
        Build::text("Before you learn to code with Kuldar Quev, please review our Terms of Use and Privacy Policies.",
                    "Legal acceptance prompt"),
        buttons, {}, {}, {}, {});
    return popup;
}

PopupViewControllerVerify* PopupFactory::profileVerifyPopupWithTitle(const QString& title, const QString& text,
                                                                     Action okAction) {
    // The verify popup has its own class and scene, because the OK action has to read the password
    // from it. That is also why OK uses run and not dismissThenRun: the popup must still be up
    // while its field is read.
    auto* popup = Build::scene<PopupViewControllerVerify>(PopupViewControllerVerify::sceneIdentifier);
    if (!popup) return nullptr;
    const ButtonInfoList buttons{Build::button(cancel(), Actions::dismiss(popup)),
                                 Build::button(ok(), Actions::run(std::move(okAction)))};
    // The empty first argument is the animation name: unlike the legal popup, this one is
    // configured without an animation.
    popup->configureWithAnimationName({}, false, false, title, text, buttons, {}, {}, {}, {});
    return popup;
}

// The overload for deletions: it fixes the alignment and the red button's title and leaves the
// rest to the five-argument overload. Calls with two or three arguments arrive here, as the other
// overload has no defaults.
PopupViewControllerAnimation* PopupFactory::finalConfirmationPopupWithTitle(const QString& title, const QString& text,
                                                                            Action deleteAction) {
    return finalConfirmationPopupWithTitle(title, text, Qt::AlignLeft, Build::text("Delete", "Delete button"),
                                           std::move(deleteAction));
}

// Shares the red button and the stay-open behaviour of the deletion popup, so a change to the
// five-argument overload changes this one as well.
PopupViewControllerAnimation* PopupFactory::updateConfirmationPopupWithTitle(const QString& title, const QString& text,
                                                                             Action updateAction) {
    return finalConfirmationPopupWithTitle(title, text, Qt::AlignLeft,
                                           Build::text("Update Firmware", "Update Firmware button"), std::move(updateAction));
}

PopupViewControllerAnimation* PopupFactory::finalConfirmationPopupWithTitle(const QString& title, const QString& text,
                                                                            Qt::Alignment alignment,
                                                                            const QString& buttonTitle, Action action) {
    // The captures by reference hold because alignedPopup calls the lambda before it returns; the
    // lambda must not be stored for later.
    return alignedPopup(title, text, alignment, [&](PopupViewControllerAnimation* popup) {
        // Only "Cancel" is bound to the popup. The red button gets the bare action, so whoever
        // passes it must keep a pointer to the popup in order to dismiss it.
        return ButtonInfoList{Build::button(cancel(), Actions::dismiss(popup)),
                              Build::destructiveButton(buttonTitle, Actions::run(std::move(action)))};
    });
}

// Unlike updateConfirmationPopupWithTitle, this popup closes itself on "OK", so the caller's
// action need not dismiss it. It is also the one user of alignedPopup that passes a link.
PopupViewControllerAnimation* PopupFactory::optionalFirmwareUpdatePopupWithTitle(const QString& title, const QString& text,
                                                                                 Action okAction) {
    return alignedPopup(
        title, text, Qt::AlignLeft,
        [&](PopupViewControllerAnimation* popup) {
            return ButtonInfoList{Build::button(cancel(), Actions::dismiss(popup)),
                                  Build::button(ok(), Actions::dismissThenRun(popup, std::move(okAction)))};
        },
        Build::text("Learn More", "Link to learn More"), PopupLinks::helpArticle(PopupLinks::firmwareUpdatesArticle));
}

// Purely informative: there is no caller action, so the lambda captures nothing and "OK" just
// dismisses.
PopupViewControllerAnimation* PopupFactory::warningAudioVolumePopup() {
    return alignedPopup(Build::text("Turn Up The Volume", "Warning Audio Volume popup title"),
                        Build::text("Your device volume is low or off. Please adjust your volume to hear this feature.",
                                    "Warning Audio Volume popup message"),
                        Qt::AlignHCenter, [](PopupViewControllerAnimation* popup) {
                            return ButtonInfoList{Build::button(ok(), Actions::dismiss(popup))};
                        });
}

PopupViewControllerAnimation* PopupFactory::managedFeatureWarningPopup() {
    return alignedPopup(Build::text("This Feature is Managed", "Managed feature popup title"),
                        Build::text("Your administrator is controlling this feature with a custom management "
                                    "configuration.\n\nPlease contact your administrator for assistance if you believe "
                                    "that this configuration setting is incorrect.",
                                    " "),
                        Qt::AlignLeft, [](PopupViewControllerAnimation* popup) {
                            return ButtonInfoList{Build::button(ok(), Actions::dismiss(popup))};
                        });
}

// The first of the three steps. "Continue" starts the dismissal before it runs the action, so an
// action that shows the next step does so with this popup already on its way out.
PopupViewControllerAnimation* PopupFactory::noDataModeInstructionPopupWithOkAction(Action okAction) {
    PopupViewControllerAnimation* popup = Build::animationPopup();
    if (!popup) return nullptr;
    const ButtonInfoList buttons{
        Build::button(cancel(), Actions::dismiss(popup)),
        Build::button(Build::text("Continue", "Continue button"), Actions::dismissThenRun(popup, std::move(okAction)))};
    const QString detail = Build::text(
        "\"No User Data\" mode will disable the ability to create or sign in with accounts and will set the application "
        "in an accountless state. This mode ensures that no user data is shared from this device or stored on "
        "servers.\n\nProgramming and activity data will be stored locally on this device instead of on the Kuldar "
        "platform. If you enable \"No User Data\" mode, you will be unable to create accounts or use account dependent "
        "features unless you manually delete and reinstall the app.\n\nConsider using this mode if your school has "
        "restrictive rules regarding accounts or the transfer of user data.\n\nPlease review additional information at "
        "the \"Learn More\" link below before you proceed with \"No User Data\" Mode.",
        "No data pop up message");
    // Configured directly and not through alignedPopup, so no alignment is passed. Without a
    // support host helpArticle gives no value, and an empty QUrl goes in its place.
    popup->configureWithAnimationName({}, false, false, noUserDataTitle(), detail, buttons,
                                      Build::text("Learn More", "Link to learn More"),
                                      PopupLinks::helpArticle(PopupLinks::noUserDataArticle).value_or(QUrl()), {}, {});
    return popup;
}

// "Continue" leaves the popup up: the service reads the switches and dismisses it when the mode
// switch is on.
PopupViewControllerPreference* PopupFactory::noDataPreferencePopupWithOkAction(Action okAction) {
    auto* popup = Build::scene<PopupViewControllerPreference>(PopupViewControllerPreference::sceneIdentifier);
    if (!popup) return nullptr;
    const ButtonInfoList buttons{Build::button(cancel(), Actions::dismiss(popup)),
                                 Build::button(Build::text("Continue", "Continue button"), Actions::run(std::move(okAction)))};
    // The detail text is empty here: the title and the popup's own switches are what the user
    // sees.
    popup->configureWithAnimationName({}, false, false, noUserDataTitle(), {}, buttons, {}, {}, {}, {});
    return popup;
}

// The last step, built as a final confirmation: "ENABLE" is the red button and leaves the popup up
// while enableAction runs, so the owner dismisses it.
PopupViewControllerAnimation* PopupFactory::noDataFinalConfirmationPopup(Action enableAction) {
    return finalConfirmationPopupWithTitle(
        noUserDataTitle(),
        Build::text("Are you SURE you want to proceed with enabling \"No User Data\" mode? If you need to use account "
                    "dependent features, you will need to manually delete and reinstall the app.",
                    "No data finale confirmation pop up message"),
        Qt::AlignHCenter, Build::text("ENABLE", "Enable button"), std::move(enableAction));
}

// Within this function the parameter cancel hides the helper of the same name that gives the
// "Cancel" label.
PopupViewControllerAnimation* PopupFactory::expiredAuthentication(const QString& buttonTitle, Action action,
                                                                  Action cancel) {
    // One button can run one action. With both given, action is taken and cancel is dropped; with
    // action empty, cancel is taken; with both empty, chosen is empty and the button only
    // dismisses.
    Action chosen = action ? std::move(action) : std::move(cancel);
    return alignedPopup(Build::text("Your Session Has Expired", "Expired authentication title"),
                        Build::text("Authentication for your session has expired. Please sign back into your account to "
                                    "sync your data and use account services. Without signing back in, your data will "
                                    "not syncronize and some features will not work.",
                                    "Expired authentication message"),
                        Qt::AlignHCenter, [&](PopupViewControllerAnimation* popup) {
                            return ButtonInfoList{Build::button(buttonTitle, Actions::dismissThenRun(popup, std::move(chosen)))};
                        });
}

// Both buttons close the popup first and then run their own action, so the two answers differ only
// in which block runs. Either block may be empty.
PopupViewControllerAnimation* PopupFactory::letsGetStartedPopupWithCancelAction(Action cancelAction, Action okAction) {
    return alignedPopup(
        Build::text("Let's Get Started!", "Create tutorial program title"),
        Build::text("Want to take a quick interactive tour of the Block Canvas?", "Create tutorial program message"),
        Qt::AlignHCenter, [&](PopupViewControllerAnimation* popup) {
            return ButtonInfoList{
                Build::button(Build::text("No, Thanks", "No Thanks button on create tutorial program popup"),
                              Actions::dismissThenRun(popup, std::move(cancelAction))),
                Build::button(ok(), Actions::dismissThenRun(popup, std::move(okAction)))};
        });
}

// The result is shown as passed, without a string table lookup. The order is the reverse of the
// other popups here: runThenDismiss lets okAction work while the popup is still up, so code that
// relies on it being gone does not belong in that action.
PopupViewControllerAnimation* PopupFactory::yourResultAnswerPopupWith(const QString& result, Action okAction) {
    return alignedPopup(Build::text("Your Result", "Your Result popup title"), result, Qt::AlignHCenter,
                        [&](PopupViewControllerAnimation* popup) {
                            return ButtonInfoList{Build::button(ok(), Actions::runThenDismiss(popup, std::move(okAction)))};
                        });
}

}  // namespace kuldar
