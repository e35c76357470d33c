/*
 * Hosts the QR reader screen and carries a scanned text through to an opened link. A read code is
 * resolved to an address, directly or by following redirects, and the result is shown on a card: a
 * found link is handed to the importer and the reader closes, while a failure or the help card
 * resumes scanning. At most one card is tracked at a time, in alert_. Callbacks that can outlive
 * the screen hold it weakly and check it before use. The outside services used here can be
 * replaced as a set through installServices.
 */
#include "app/programs/qrcode/KDRQRCodeReaderContainer.h"

#include "app/account/AccountManager.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/StringTable.h"
#include "app/programs/deeplink/DeepLinkImporter.h"
#include "app/programs/deeplink/LinkFollower.h"
#include "app/programs/qrcode/KDRQRCodeReaderViewController.h"
#include "app/programs/qrcode/KDRQRNavigationController.h"
#include "app/programs/qrcode/QRCodeAlerts.h"
#include "app/programs/qrcode/QRPreviewView.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/screens/KDRQRCodeReaderDelegate.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/alerts/GenericAlertViewControllerImageUrl.h"
#include "app/ui/alerts/ViewControllerToast.h"
#include "app/foundation/util/TrovUrl.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/views/ImageColor.h"
#include "link/platform/MainQueue.h"

#include <QVBoxLayout>

#include <utility>

namespace kuldar {

namespace {

// An empty entry in this set means the app's own service is used, as the small functions below
// decide at each call.
KDRQRCodeReaderContainer::Services& installed() {
    static KDRQRCodeReaderContainer::Services services;
    return services;
}

bool seenQRHelpPopUp() {
    const auto& ask = installed().seenQRHelpPopUp;
    return ask ? ask() : AccountManager::sharedInstance().seenQRHelpPopUp();
}

bool containsKuldar(const QUrl& url) {
    const auto& ask = installed().containsKuldar;
    return ask ? ask(url) : TrovUrl::containsKuldar(url);
}

QString helpArticle() {
    const auto& ask = installed().helpArticle;
    return ask ? ask() : ConfigManager::sharedInstance().webSites().qrCodeHelpURL;
}

DeepLinkParser& importer() {
    DeepLinkParser* given = installed().importer;
    return given ? *given : DeepLinkImporter::sharedInstance();
}

}  // namespace

// The whole set is replaced, so installing a default-constructed Services brings back the app's
// own.
void KDRQRCodeReaderContainer::installServices(Services services) { installed() = std::move(services); }

void KDRQRCodeReaderContainer::registerScenes(SceneRegistry& registry) {
    registry.registerScene(Storyboard::mainName, navigationScene,
                           [] { return new KDRQRNavigationController(new KDRQRCodeReaderContainer); });
}

KDRQRCodeReaderContainer::KDRQRCodeReaderContainer(QWidget* parent) : AppViewController(parent), qrContainer_(new QWidget(this)) {
    qrContainer_->setObjectName(QStringLiteral("qrContainer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(qrContainer_);
    // The inner layout is created empty; addReaderScreen puts the reader's view in it later.
    new QVBoxLayout(qrContainer_);
    qrContainer_->layout()->setContentsMargins(0, 0, 0, 0);
}

KDRQRCodeReaderContainer::~KDRQRCodeReaderContainer() = default;

std::optional<QString> KDRQRCodeReaderContainer::analyticsScreenTitle() const { return Analytics::word(&PageName::qrcode); }

void KDRQRCodeReaderContainer::viewDidLoad() {
    AppViewController::viewDidLoad();
    // The base class has to load first, because the items set below replace what it puts in the
    // bar.
    setupNavigationBar(*this);
    // After the base's themed back button: the reader is the root of its drawer and closes instead.
    QPointer<KDRQRCodeReaderContainer> self(this);
    BarButtonItem* close = BarButtonItem::image(ImageColor::bundledImageNamed(QStringLiteral("close")).pixmap(), [self] {
        if (self) self->pressedClose();
    });
    close->setAccessibilityLabel(localized(QStringLiteral("Close")));
    BarButtonItem* help = BarButtonItem::text(localized(QStringLiteral("Help")), [self] {
        if (self) self->pressedHelp();
    }, BarButtonItem::Style::Done);
    navigationItem()->setHidesBackButton(true);
    navigationItem()->setLeftItems({close});
    navigationItem()->setRightItems({help});
    // The reader is created here but attached in viewDidAppear, so until then it has no parent
    // controller.
    readerVC_ = KDRQRCodeReaderViewController::readerWithCodeReader(true, false, false);
    readerVC_->previewView()->setOutlineColor(TrovColor::quevBlue());
    connect(readerVC_, &KDRQRCodeReaderViewController::codeRead, this, &KDRQRCodeReaderContainer::codeRead);
}

void KDRQRCodeReaderContainer::viewDidAppear(bool animated) {
    AppViewController::viewDidAppear(animated);
    // This runs on every appearance, and addReaderScreen returns early once the reader is
    // attached.
    addReaderScreen();
    // The exchange returns the old value: false on the first appearance, which goes on to the
    // toast and help, and true afterwards, which stops here.
    if (std::exchange(appearedOnce_, true)) return;
    showToast(*this, localized(QStringLiteral("Looking for a QR Code...")), {}, toastSeconds);
    // Showing the help also stops the scan, which resumes when the card is closed.
    if (!seenQRHelpPopUp()) showHelp();
}

void KDRQRCodeReaderContainer::viewWillDisappear(bool animated) {
    AppViewController::viewWillDisappear(animated);
    // alert_ is emptied before the dismissal, so a callback set off by it finds no card to dismiss
    // a second time.
    if (GenericAlertViewController* shown = std::exchange(alert_, nullptr)) shown->dismiss(false);
    hideToast(*this);
    if (readerVC_) readerVC_->stopScanning();
}

void KDRQRCodeReaderContainer::traitCollectionDidChange(const TraitCollection& previous) {
    AppViewController::traitCollectionDidChange(previous);
    updateNavigationBarBackgroundColor(*this);
}

void KDRQRCodeReaderContainer::addReaderScreen() {
    if (!readerVC_ || readerVC_->parentViewController() == this) return;
    addChildViewController(readerVC_, qrContainer_);
    qrContainer_->layout()->addWidget(readerVC_);
}

void KDRQRCodeReaderContainer::codeRead(const QString& text) {
    // An empty text has no address to follow, so it goes to the failure card without a request.
    if (text.isEmpty()) return showFailureAlert(text);
    QPointer<KDRQRCodeReaderContainer> self(this);
    followUrlString(text, [self, text](const std::optional<QUrl>& url) {
        if (!self) return;
        // The address is tested again here, so the success card depends on this check and not on
        // how the follow ended.
        if (url && containsKuldar(*url))
            self->showSuccessAlert(*url);
        else
            self->showFailureAlert(text);
    });
}

void KDRQRCodeReaderContainer::followUrlString(const QString& text, std::function<void(const std::optional<QUrl>&)> completion) {
    // Whatever way the follow ends, the completion runs once, on a later turn of the main queue.
    auto once = std::make_shared<std::function<void(const std::optional<QUrl>&)>>(std::move(completion));
    const auto finish = [once](const std::optional<QUrl>& url) {
        // The first call takes the completion out and leaves null behind, so a later call finds
        // nothing to run. Posting it keeps the caller from being re-entered, even when the address
        // matches at once.
        if (auto run = std::exchange(*once, nullptr)) MainQueue::shared().post([run, url] { run(url); });
    };
    // Trimming drops stray spaces and line ends around the code. Strict parsing leaves the address
    // invalid where tolerant parsing would try to repair it.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    // A code that already holds a matching address needs no request.
    if (containsKuldar(url)) return finish(url);
    LinkFollower::Walk walk;
    walk.method = "GET";
    walk.url = url;
    walk.headers = {{"Accept", "application/json"}};
    // The walk ends at the first address that passes this test, so a short link is followed just
    // until it points to a matching one.
    walk.stopAt = containsKuldar;
    // Only a stop at a matching redirect yields an address. Suppose a short link leads to an
    // ordinary page: the walk ends with stoppedAtRedirect false, the completion gets no address
    // and the failure card appears. The error handler and the last handler give the same result.
    Futures::handle(
        LinkFollower::follow(walk, this), nullptr,
        [finish](const LinkFollower::End& end) { finish(end.stoppedAtRedirect ? std::optional(end.url) : std::nullopt); },
        [finish](const Error&) { finish(std::nullopt); }, [finish] { finish(std::nullopt); });
}

void KDRQRCodeReaderContainer::showSuccessAlert(const QUrl& url) {
    QPointer<KDRQRCodeReaderContainer> self(this);
    show(QRCodeAlert::found(url), [self, url] {
        if (!self) return;
        // The link is handed over before the reader closes. The importer or the delegate may
        // destroy this screen on the way, hence the second check of self.
        self->followDeepLink(url);
        if (self) self->dismissQRReader();
    }, true);
}

void KDRQRCodeReaderContainer::showFailureAlert(const QString& scanned) {
    QPointer<KDRQRCodeReaderContainer> self(this);
    show(QRCodeAlert::invalid(scanned), [self] {
        if (self) self->restartScanning();
    }, true);
}

void KDRQRCodeReaderContainer::showHelp() {
    // The camera is stopped so that no code is read behind the help card; both ways of closing the
    // card start it again.
    if (readerVC_) readerVC_->stopScanning();
    QPointer<KDRQRCodeReaderContainer> self(this);
    // The event is not reported from here: pressedHelp tracks it itself, so help that opens on the
    // first appearance is not counted as a press.
    show(QRCodeAlert::help(), [self] {
        if (self) self->restartScanning();
    }, false);
}

void KDRQRCodeReaderContainer::pressedHelp() {
    AnalyticsManager::sharedInstance().trackEvent(QRCodeAlert::help().event);
    showHelp();
}

void KDRQRCodeReaderContainer::show(const QRCodeAlert& alert, std::function<void()> button, bool reportEvent) {
    // A card still showing is replaced, not stacked. It goes without animation, so the new one can
    // take its place at once.
    if (GenericAlertViewController* shown = std::exchange(alert_, nullptr)) shown->dismiss(false);
    if (reportEvent) AnalyticsManager::sharedInstance().trackEvent(alert.event, alert.properties);
    QPointer<KDRQRCodeReaderContainer> self(this);
    // A click outside the card closes it and scans again, as its button does (the found code's
    // button aside, which opens the link).
    const auto dismissed = [self] {
        if (!self) return;
        if (GenericAlertViewController* card = std::exchange(self->alert_, nullptr)) card->dismiss(true);
        self->restartScanning();
    };
    const Image image = ImageColor::bundledImageNamed(alert.imageName);
    // The card has gone by the time its button's handler runs.
    AlertActionPtr action = AlertAction::actionWithTitle(alert.buttonTitle, AlertAction::Default, [self, button = std::move(button)] {
        // The reference is cleared first, so a button that leads to another card does not dismiss
        // one that has already gone. The button handler runs even if the screen is gone, so each
        // one passed in checks its own weak pointer.
        if (self) self->alert_ = nullptr;
        button();
    });
    GenericAlertViewController* card = nullptr;
    // An alert with a link title gets the card type that also shows a link, which leads to the
    // help article.
    if (alert.linkTitle.isEmpty())
        card = GenericAlertViewControllerImage::singleButtonAlertControllerWithTitle(alert.title, alert.message, image, dismissed, action);
    else
        card = GenericAlertViewControllerImageUrl::singleButtonAlertControllerWithTitle(alert.title, alert.message, image, alert.linkTitle,
                                                                                       helpArticle(), dismissed, action);
    alert_ = card;
    card->showFromViewController(this, nullptr);
}

void KDRQRCodeReaderContainer::restartScanning() {
    if (readerVC_) readerVC_->startScanning();
}

void KDRQRCodeReaderContainer::followDeepLink(const QUrl& url) {
    importer().parseDeepLink(url);
    // The delegate is told after the importer has the link. One that does not implement
    // KDRQRCodeReaderDelegate is passed over.
    if (auto* delegate = dynamic_cast<KDRQRCodeReaderDelegate*>(delegate_.data())) delegate->scannedQRCode();
}

void KDRQRCodeReaderContainer::dismissQRReader() {
    // The presenter closes the whole drawer, including the navigation controller around this
    // screen. Without a presenter nothing happens.
    if (ViewController* presenter = presentingViewController()) presenter->dismiss(true);
}

void KDRQRCodeReaderContainer::pressedClose() { dismissQRReader(); }

}  // namespace kuldar
