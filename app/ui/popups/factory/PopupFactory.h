#pragma once

#include "app/ui/popups/base/ButtonInfo.h"

#include <QString>
#include <QUrl>

#include <functional>

namespace kuldar {

class MessageModel;
class NavSectionLoginType;
class PopupViewControllerAnimation;
class PopupViewControllerContainer;
class PopupViewControllerDownloadCSV;
class PopupViewControllerLegalAcceptance;
class PopupViewControllerPreference;
class PopupViewControllerVerify;
class ViewController;

// The one place where the application's standard popups are built. Each operation takes its
// popup from the storyboard "Popups", fills it with one configure call and returns it unshown;
// the caller shows it (as a rule with showFromWindowAnimated), keeps a QPointer to it while it
// is up and deletes it once it is gone. An operation whose scene is of another class returns null
// and builds nothing. The factory keeps no popup.
//
// Texts of the factory's own are looked up in the string table; texts the caller passes are
// shown as passed (a null or empty text is none). Buttons run one of the kinds of PopupActions;
// caller blocks may be empty, and are then skipped. Main thread only.
class PopupFactory {
public:
    using Action = ButtonInfo::Action;

    static inline const QString animationTitleTopScene = QStringLiteral("AnimationTitleTop");
    static inline const QString containerScene = QStringLiteral("Container");

    // Robot connection. The connecting popup loops "animation_connecting" under "Connecting to
    // <name>..." without buttons; its dismiss block runs after every disappearance. Robot
    // management keeps the popup it showed and, for a further attempt while it still holds it,
    // re-configures it in place (startImmediately restarts the animation on the next turn of
    // the main queue) instead of showing a second one.
    static PopupViewControllerAnimation* connectingPopupWithRobotName(const QString& robotName, Action dismiss = {});
    static void configureConnectingPopup(PopupViewControllerAnimation* popup, const QString& robotName,
                                         bool startImmediately, Action dismiss = {});
    static PopupViewControllerAnimation* batteryCriticalPopup();

    // One button with the caller's title (not looked up): the dismiss block, then the dismissal.
    static PopupViewControllerAnimation* genericPopupWithTitle(const QString& title, const QString& text,
                                                               const QString& buttonTitle, Action dismissBlock = {});
    // An announcement: its title and body, "Got It!", and "Learn More" to its link when it has one.
    // Defined with the content views (app/content/ui/), which know the announcement record.
    static PopupViewControllerAnimation* messagePopupWith(const MessageModel& message);

    // A class code's sign-in. The user name is not shown: the text does not name the user.
    static PopupViewControllerAnimation* rurorivadExistingUserPopupWithUserName(const QString& userName,
                                                                                Action createNewBlock);
    static PopupViewControllerAnimation* rurorivadArchivedClassPopup();
    static PopupViewControllerAnimation* rurorivadLeavePopupWithGoBlock(Action goBlock);
    static PopupViewControllerAnimation* onboardingHelpPopupWithTitle(const QString& title, const QString& text);

    // Account actions. With channel 3 (Clever) a single "OK" that only dismisses; otherwise
    // "Cancel" and an "OK" that runs the OK action and leaves the popup up.
    static PopupViewControllerAnimation* profileActionsPopupWithTitle(const QString& title, const QString& text, int chanel,
                                                                      Action okAction = {});
    // "OK" opens the caller's link (web links only) and leaves the popup up.
    static PopupViewControllerAnimation* deleteProfilePopupWithTitle(const QString& title, const QString& text,
                                                                     const QUrl& url = {});
    // "Go!" opens the classrooms page (a teacher, with the service at version 2.0.0 or later) or
    // the family page, then dismisses; "Learn More" goes to the matching help article (or the
    // about page with an older service).
    static PopupViewControllerAnimation* websiteRedirectPopup(const QString& title, const QString& text,
                                                              NavSectionLoginType loginType);
    // The redirect popup of classes and students (a parent: children's accounts), which are
    // managed on the website.
    static PopupViewControllerAnimation* classesWebsitePopup(NavSectionLoginType loginType);

    // The special popups, each from its own scene.
    static PopupViewControllerContainer* containerPopupWith(ViewController* content);
    static PopupViewControllerDownloadCSV* downloadCSVPopupWith(qint64 runIndex);
    static PopupViewControllerLegalAcceptance* legalAcceptancePopup();
    // "OK" runs the OK action, which reads the password and dismisses the popup when done.
    static PopupViewControllerVerify* profileVerifyPopupWithTitle(const QString& title, const QString& text,
                                                                  Action okAction = {});

    // Final confirmations: "Cancel", then a red button that runs the action and leaves the popup
    // up (pressed twice, it runs twice); its owner dismisses the popup when the work is done.
    static PopupViewControllerAnimation* finalConfirmationPopupWithTitle(const QString& title, const QString& text,
                                                                         Action deleteAction = {});
    static PopupViewControllerAnimation* updateConfirmationPopupWithTitle(const QString& title, const QString& text,
                                                                          Action updateAction = {});
    static PopupViewControllerAnimation* finalConfirmationPopupWithTitle(const QString& title, const QString& text,
                                                                         Qt::Alignment alignment,
                                                                         const QString& buttonTitle, Action action);
    // "OK" starts the dismissal, then runs the OK action.
    static PopupViewControllerAnimation* optionalFirmwareUpdatePopupWithTitle(const QString& title, const QString& text,
                                                                              Action okAction = {});
    static PopupViewControllerAnimation* warningAudioVolumePopup();
    static PopupViewControllerAnimation* managedFeatureWarningPopup();

    // The three steps of switching the "No User Data" mode on (NoUserDataPopupService).
    static PopupViewControllerAnimation* noDataModeInstructionPopupWithOkAction(Action okAction = {});
    static PopupViewControllerPreference* noDataPreferencePopupWithOkAction(Action okAction);
    static PopupViewControllerAnimation* noDataFinalConfirmationPopup(Action enableAction = {});

    // One button with the caller's title: the dismissal, then the action, or the cancel block
    // when there is no action (with both, only the action).
    static PopupViewControllerAnimation* expiredAuthentication(const QString& buttonTitle, Action action = {},
                                                               Action cancel = {});
    static PopupViewControllerAnimation* letsGetStartedPopupWithCancelAction(Action cancelAction = {},
                                                                             Action okAction = {});
    // "OK" runs the OK action before the popup starts to dismiss.
    static PopupViewControllerAnimation* yourResultAnswerPopupWith(const QString& result, Action okAction = {});
};

}  // namespace kuldar
