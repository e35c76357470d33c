/*
 * Builds popups for fixed occasions and hands them back configured but not shown; showing them is
 * the caller's part. A popup comes first from its storyboard scene and its buttons second, because
 * their actions need a pointer to it, and one configure call then puts texts, buttons and link in
 * place. When the scene yields no animation popup, the result is null and the caller's blocks are
 * dropped. The button actions decide how a popup ends: by dismissing it, by running a block before
 * that, or by leaving it up.
 */
#include "app/ui/popups/factory/PopupFactory.h"

#include "app/platform/StringFormat.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/kit/bars/NavSectionLoginType.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/factory/PopupActions.h"
#include "app/ui/popups/factory/PopupConstruction.h"
#include "app/ui/popups/factory/PopupLinks.h"

namespace kuldar {

namespace {

using Build = PopupConstruction;
using Actions = PopupActions;

// The configure calls take a plain QUrl, so a link the configuration lacks is passed as an empty
// one.
QUrl linkOrNone(const std::optional<QUrl>& url) { return url.value_or(QUrl()); }

// An animation popup without animation, configured with its texts, buttons and link; the
// buttons are made once the popup exists, since their actions dismiss it.
template <typename MakeButtons>
PopupViewControllerAnimation* plainPopup(const QString& title, const QString& detail, MakeButtons makeButtons,
                                         const QString& urlString = {}, const std::optional<QUrl>& url = {}) {
    PopupViewControllerAnimation* popup = Build::animationPopup();
    if (!popup) return nullptr;
    // makeButtons runs at most once, and before this function returns, so callers may capture
    // their arguments by reference and move their blocks into the actions.
    popup->configureWithAnimationName({}, false, false, title, detail, makeButtons(popup), urlString, linkOrNone(url),
                                      {}, {});
    return popup;
}

QString learnMore() { return Build::text("Learn More", "Link to learn More"); }

}  // namespace

PopupViewControllerAnimation* PopupFactory::genericPopupWithTitle(const QString& title, const QString& text,
                                                                  const QString& buttonTitle, Action dismissBlock) {
    return plainPopup(title, text, [&](PopupViewControllerAnimation* popup) {
        // A missing block is allowed: runThenDismiss skips it and the button just closes the
        // popup.
        return ButtonInfoList{Build::button(buttonTitle, Actions::runThenDismiss(popup, std::move(dismissBlock)))};
    });
}

PopupViewControllerAnimation* PopupFactory::connectingPopupWithRobotName(const QString& robotName, Action dismiss) {
    PopupViewControllerAnimation* popup = Build::animationPopup();
    configureConnectingPopup(popup, robotName, false, std::move(dismiss));
    return popup;
}

// Serves both a new popup, which gets false for startImmediately, and one the caller already
// holds. There are no buttons, so the dismiss block goes to the popup itself as the last argument.
void PopupFactory::configureConnectingPopup(PopupViewControllerAnimation* popup, const QString& robotName,
                                            bool startImmediately, Action dismiss) {
    if (!popup) return;
    // The name replaces %@ after translation, so a translator can move it: a robot named Rolo
    // gives "Connecting to Rolo..." in English.
    const QString title = formatString(Build::text("Connecting to %@...", "popup text for connecting"), {robotName});
    popup->configureWithAnimationName(QStringLiteral("animation_connecting"), true, startImmediately, title, {}, {}, {},
                                      {}, {}, std::move(dismiss));
}

PopupViewControllerAnimation* PopupFactory::batteryCriticalPopup() {
    PopupViewControllerAnimation* popup = Build::animationPopup();
    if (!popup) return nullptr;
    const ButtonInfoList buttons{Build::button(Build::text("Close", "close button title"), Actions::dismiss(popup))};
    // plainPopup passes no animation name, so this popup with its own animation makes the
    // configure call directly, after the same steps: scene, null test, buttons.
    popup->configureWithAnimationName(
        QStringLiteral("animation_connection_failed"), false, false, Build::text("Low Battery", "popup title for low battery"),
        Build::text("Your robot has been disconnected because its battery is critically low. Charge your robot before "
                    "attempting to connect again.",
                    "popup detail text for low battery"),
        buttons, Build::text("Need Help?", "connection help url string"),
        linkOrNone(PopupLinks::helpArticle(PopupLinks::connectionHelpArticle)), {}, {});
    return popup;
}

PopupViewControllerAnimation* PopupFactory::rurorivadExistingUserPopupWithUserName(const QString& /*userName*/,
                                                                                   Action createNewBlock) {
    const QString detail = Build::text(
        "A user with this name and initial is already part of this class. If that's you, go back and choose your name "
        "from the class list. If you share the same name and initial with someone else in your class, you can choose "
        "to create a new user. Ask your teacher for help if you are unsure of what to do.",
        "Text that appears if a user enters a first name and last initial that already exists in the class");
    // The first button only closes the popup; the second runs createNewBlock while the popup is
    // still up and dismisses it afterwards.
    return plainPopup(Build::text("Error", "Error title"), detail, [&](PopupViewControllerAnimation* popup) {
        return ButtonInfoList{
            Build::button(Build::text("Go Back", "Button to go back and choose your name from the class list"),
                          Actions::dismiss(popup)),
            Build::button(Build::text("Create a New User", "Button to create a new user in the class"),
                          Actions::runThenDismiss(popup, std::move(createNewBlock)))};
    });
}

PopupViewControllerAnimation* PopupFactory::rurorivadArchivedClassPopup() {
    const QString detail = Build::text("This class has been archived by your teacher. Check with your teacher to see if "
                                       "this class is supposed to be archived.",
                                       "Rurorivad archived class text");
    // The title is left empty, and the lone button does nothing but dismiss: no block of the
    // caller's is involved.
    return plainPopup({}, detail, [](PopupViewControllerAnimation* popup) {
        return ButtonInfoList{Build::button(Build::text("OK", "OK Button"), Actions::dismiss(popup))};
    });
}

PopupViewControllerAnimation* PopupFactory::rurorivadLeavePopupWithGoBlock(Action goBlock) {
    const QString title = Build::text("Leave Your Class", "leave your class popup title");
    const QString detail = Build::text("Would you like to leave your class and return to the landing page?",
                                       "Rurorivad leave class text");
    // goBlock runs before the dismissal starts, so it must not count on the popup being gone;
    // Cancel leaves the block unused.
    return plainPopup(title, detail, [&](PopupViewControllerAnimation* popup) {
        return ButtonInfoList{
            Build::button(Build::text("Cancel", "cancel button title"), Actions::dismiss(popup)),
            Build::button(Build::text("Go!", "go button title"), Actions::runThenDismiss(popup, std::move(goBlock)))};
    });
}

PopupViewControllerAnimation* PopupFactory::onboardingHelpPopupWithTitle(const QString& title, const QString& text) {
    PopupViewControllerAnimation* popup = plainPopup(
        title, text,
        [](PopupViewControllerAnimation* popup) {
            return ButtonInfoList{Build::button(Build::text("OK", "OK button"), Actions::dismiss(popup))};
        },
        learnMore(), PopupLinks::helpArticle(PopupLinks::accountSetupArticle));
    // Its one button only closes it.
    if (popup) popup->setDismissesOnEscape(true);
    return popup;
}

// The account screen's OK action dismisses the popup itself before it goes on.
PopupViewControllerAnimation* PopupFactory::profileActionsPopupWithTitle(const QString& title, const QString& text,
                                                                         int chanel, Action okAction) {
    static constexpr int cleverChanel = 3;
    PopupViewControllerAnimation* popup = Build::animationPopup();
    if (!popup) return nullptr;
    const QString ok = Build::text("OK", "OK button");
    // For chanel 3 there is one button, OK, which only dismisses, and okAction is never run. For
    // another value, say 1, there are two, and OK runs okAction without dismissing, because the
    // action takes the popup away itself.
    const ButtonInfoList buttons =
        chanel == cleverChanel
            ? ButtonInfoList{Build::button(ok, Actions::dismiss(popup))}
            : ButtonInfoList{Build::button(Build::text("Cancel", "Cancel button"), Actions::dismiss(popup)),
                             Build::button(ok, Actions::run(std::move(okAction)))};
    popup->configureWith(title, text, Qt::AlignLeft, buttons, learnMore(),
                         linkOrNone(PopupLinks::helpArticle(PopupLinks::accountDeletionArticle)));
    return popup;
}

PopupViewControllerAnimation* PopupFactory::deleteProfilePopupWithTitle(const QString& title, const QString& text,
                                                                        const QUrl& url) {
    // Two links are in play: this one is opened by OK, the account deletion article belongs to
    // Learn More. An empty url becomes no link, and pressing OK then brings up the popup that says
    // the page has no address.
    const std::optional<QUrl> link = url.isEmpty() ? std::nullopt : std::optional<QUrl>(url);
    return plainPopup(
        title, text,
        [&](PopupViewControllerAnimation* popup) {
            // OK leaves this popup up after opening the page; of the two buttons only Cancel
            // dismisses it.
            return ButtonInfoList{Build::button(Build::text("Cancel", "Cancel button"), Actions::dismiss(popup)),
                                  Build::button(Build::text("OK", "OK button"), Actions::open(link))};
        },
        learnMore(), PopupLinks::helpArticle(PopupLinks::accountDeletionArticle));
}

PopupViewControllerAnimation* PopupFactory::websiteRedirectPopup(const QString& title, const QString& text,
                                                                 NavSectionLoginType loginType) {
    // These two hold for all login types when the version check fails: even a teacher then gets
    // the family page and the about page.
    std::optional<QUrl> page = PopupLinks::educationPage(PopupLinks::familyPage);
    std::optional<QUrl> learnMoreLink = PopupLinks::educationPage(PopupLinks::aboutPage);
    // Once the check passes, a teacher gets the classrooms page with the classroom tools article,
    // and any other login type keeps the family page with the parent accounts article.
    if (ConfigManager::sharedInstance().isEqualOrGreaterThanRequiredVersion()) {
        const bool teacher = loginType == NavSectionLoginType::Teacher;
        if (teacher) page = PopupLinks::educationPage(PopupLinks::classroomsPage);
        learnMoreLink = PopupLinks::helpArticle(teacher ? PopupLinks::classroomToolsArticle : PopupLinks::parentAccountsArticle);
    }
    return plainPopup(
        title, text,
        [&](PopupViewControllerAnimation* popup) {
            // Go! dismisses this popup even when the page could not be opened; a page without an
            // address is reported in a popup of its own.
            return ButtonInfoList{Build::button(Build::text("Cancel", "cancel button title"), Actions::dismiss(popup)),
                                  Build::button(Build::text("Go!", "go button title"), Actions::openThenDismiss(popup, page))};
        },
        learnMore(), learnMoreLink);
}

PopupViewControllerAnimation* PopupFactory::classesWebsitePopup(NavSectionLoginType loginType) {
    // Only Parent gets the child texts; every other login type falls through to the class texts
    // below.
    if (loginType == NavSectionLoginType::Parent)
        return websiteRedirectPopup(
            Build::text("Children", "Title for the child management popup"),
            Build::text("Child accounts and permissions can only be managed on the Kuldar Quev website. Would you like to leave the "
                        "app to manage these settings?",
                        "Prompt telling parent that child accounts and permissions can only be managed on the Kuldar website."),
            loginType);
    // loginType is passed on because websiteRedirectPopup picks the page and the article by it,
    // not by the texts given here.
    return websiteRedirectPopup(
        Build::text("Classes and Students", "Class management popup title"),
        Build::text("Classes and students can only be managed on the Kuldar Quev website. Would you like to leave the app to "
                    "manage your classes?",
                    "Prompt telling teachers that classes and students can only be managed on the Kuldar website."),
        loginType);
}

}  // namespace kuldar
