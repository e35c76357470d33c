// The details screen's actions on its content: share, the sign-in gate and the media viewer.
#include "app/account/AccountManager.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/browse/details/ContentDetailsViewController.h"
#include "app/content/ContentManager.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/Error.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/browse/details/HTMLSharingItemProvider.h"
#include "app/browse/details/NonHTMLSharingItemProvider.h"
#include "app/browse/details/ProgramExporter.h"
#include "app/ui/alerts/ViewControllerAlerts.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/popups/special/ProgramFileItemProvider.h"
#include "app/ui/popups/special/ShareMenu.h"

namespace kuldar {

namespace {

const QString publicStatus = QStringLiteral("public");

}  // namespace

// An empty function brings back ServerManager's own answer, because isOnline tests whether one is
// set before calling it.
void ContentDetailsViewController::setNetworkCheck(std::function<bool()> isOnline) { isOnline_ = std::move(isOnline); }

bool ContentDetailsViewController::isOnline() const { return isOnline_ ? isOnline_() : ServerManager::sharedInstance().isOnline(); }

// Returns false as soon as the sign-in gate has been asked for, so a caller must drop its action
// on false; nothing here resumes it after a sign-in.
bool ContentDetailsViewController::userIsLoggedInFromSender(QObject* sender) {
    if (AccountManager::sharedInstance().currentUser()) return true;
    showLoginGateWithActionString(
        *this, localizedFormat(QStringLiteral("You need to be signed in to your %@ account to interact with content."), {QStringLiteral("Kuldar Quev")}),
        sender);
    return false;
}

// A program goes along as its .lab file, written first.
void ContentDetailsViewController::shareButtonTapped(QObject* sender) {
    // The cast gives null both for missing content and for content that isn't a program; either
    // way the sheet opens at once, without a file.
    const auto program = std::dynamic_pointer_cast<ProgramModel>(content_);
    if (!program) {
        showShareSheetWithFileItem(nullptr, sender);
        return;
    }
    startActivityWithText(*this, localized(QStringLiteral("Loading...")));
    // The export can end after the tapped control is gone. The guarded pointer then reads as null
    // where a raw one would dangle.
    QPointer<QObject> guardedSender(sender);
    Futures::handleToEnd(
        ProgramExporter::urlForProgram(program, ContentManager::sharedInstance()), this,
        [this, guardedSender](const QUrl& file) {
            // The loading display goes first, so that it doesn't stay up over the share sheet.
            stopActivity(*this);
            showShareSheetWithFileItem(std::make_shared<ProgramFileItemProvider>(ProgramFileItemProvider::initWithFileURL(file)),
                                       guardedSender);
            AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::programShared));
        },
        [this](const Error& error) { showError(*this, error); });
}

// Decides what is offered and where it may go. A program that isn't public, shared with its file,
// gets three items and loses Posting and Messaging; public content without a file gets two items
// and loses Posting and NearbyTransfer.
std::shared_ptr<ShareMenu> ContentDetailsViewController::shareMenuWithFileItem(const std::shared_ptr<const ShareItem>& fileItem) const {
    QList<ShareDestination> excluded{ShareDestination::Posting};
    if (!fileItem) excluded << ShareDestination::NearbyTransfer;
    // Missing content or a missing status counts as not public, so Messaging is offered only when
    // the status is exactly "public".
    if (!content_ || content_->status().value_or(QString()) != publicStatus) excluded << ShareDestination::Messaging;
    const bool withFile = fileItem != nullptr;
    // Both providers learn whether a file goes along, so this flag has to agree with the item
    // appended below.
    QList<std::shared_ptr<const ShareItem>> items{
        std::make_shared<HTMLSharingItemProvider>(HTMLSharingItemProvider::initWithContent(content_, withFile)),
        std::make_shared<NonHTMLSharingItemProvider>(NonHTMLSharingItemProvider::initWithContent(content_, withFile))};
    if (fileItem) items << fileItem;
    return std::make_shared<ShareMenu>(items, excluded);
}

void ContentDetailsViewController::showShareSheetWithFileItem(const std::shared_ptr<const ShareItem>& fileItem, QObject*) {
    const std::shared_ptr<ShareMenu> menu = shareMenuWithFileItem(fileItem);
    QVariantMap properties;
    // A property is left out when its key has no word, while a missing value is still sent as an
    // empty string.
    if (const std::optional<QString> key = Analytics::word(&PropertyKey::contentId))
        properties.insert(*key, content_ ? content_->identifier().value_or(QString()) : QString());
    if (const std::optional<QString> key = Analytics::word(&PropertyKey::from)) properties.insert(*key, analyticsScreenTitle().value_or(QString()));
    // Tracked before the menu is presented, so the event counts openings of the sheet and not
    // finished shares.
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::shareButtonTapped), properties);
    presentShareMenu(menu);
}

void ContentDetailsViewController::presentShareMenu(const std::shared_ptr<ShareMenu>& menu) { ShareMenu::present(menu, this); }

// Videos need the network; pictures open from what is at hand.
void ContentDetailsViewController::contentDetailsPreviewCellDidTapImageView(QWidget* imageView, const IndexPath&) {
    if (!content_) return;
    // Either sign makes it a video: a non-empty YouTube id or the content's own flag. An empty id
    // counts the same as none.
    const bool video = !content_->youtubeId().value_or(QString()).isEmpty() || content_->isVideo();
    if (video && !isOnline()) {
        showNoInternetConnectionWithMessage(*this, localized(QStringLiteral("You need an internet connection to watch videos.")), imageView);
        return;
    }
    // Kept in a member so that dismissMediaPresenter can close the viewer later; a new tap
    // replaces the one held.
    mediaPresenter_ = ProgramMediaPresenting::show(content_, this, imageView);
}

void ContentDetailsViewController::dismissMediaPresenter() {
    // Does nothing when no viewer is held, so it can be called before any picture or video was
    // opened.
    if (mediaPresenter_) mediaPresenter_->dismiss();
}

}  // namespace kuldar
