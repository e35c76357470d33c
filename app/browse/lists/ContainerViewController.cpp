/*
 * Shows a section's pages behind a tab menu, or a lone page without one, with a QR button in the
 * corner. viewDidLoad() builds the pages that the subclass supplies, and reloadPages() replaces
 * them later. At most one of pageViewController_ and singlePage_ is set, and the other methods
 * test which form is in use. Colours depend on whether the screen is inside a navigation
 * controller; sizes are worked out again on every resize. Page changes and appearances are
 * reported to analytics.
 */
#include "app/browse/lists/ContainerViewController.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/platform/PageMenu.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/NamedColorRole.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

QColor namedColour(const QString& name, const QColor& fallback) {
    const std::optional<TrovColor> colour = TrovColor::colorNamed(name);
    return colour ? QColor(*colour) : fallback;
}

}  // namespace

ContainerViewController::ContainerViewController(QWidget* parent) : AppViewController(parent) {
    // Made in the constructor because layoutOverlays() and styleQrButton() use the button without
    // a null test.
    qrButton_ = new Button(this);
    qrButton_->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(QStringLiteral("qrCode"))));
    qrButton_->setFixedSize(qrButtonSide, qrButtonSide);
    qrButton_->setAccessibleName(
        Macros::trovString(QStringLiteral("Find Content With QR Code"), QStringLiteral("Accessibility Label for QR button")));
    connect(qrButton_, &QAbstractButton::clicked, this, [this] { pressedQrButton(qrButton_); });
}

ContainerViewController::~ContainerViewController() = default;

// Indexes elsewhere refer to this order, not to that of viewControllers(): of four pages, the
// first supplied has index 3 in a right-to-left layout.
QList<ViewController*> ContainerViewController::orderedViewControllers() {
    QList<ViewController*> pages = viewControllers();
    if (userInterfaceLayoutDirection() == Qt::RightToLeft) std::reverse(pages.begin(), pages.end());
    return pages;
}

void ContainerViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    initPageViewController();
    addBackgroundBand();
    styleQrButton();
    fillBehindQrButton();
}

// Under a navigation bar the tabs lie on a strip, which goes on behind the QR button.
void ContainerViewController::fillBehindQrButton() {
    if (isBelowNavigationBar()) NamedColorRole::follow(this, QPalette::Window, QStringLiteral("pageMenuBackgroundColor"));
}

void ContainerViewController::traitCollectionDidChange(const TraitCollection& previous) {
    AppViewController::traitCollectionDidChange(previous);
    // The options hold finished colour values, so they must be worked out again to pick up colours
    // for the new traits.
    if (pageViewController_) pageViewController_->setOptions(parametersWithCount(int(pageViewController_->controllerArray().size())));
}

void ContainerViewController::initPageViewController() {
    const QList<ViewController*> pages = orderedViewControllers();
    // A lone page fills the screen and gives it its title. An empty list does not come here but
    // gets a menu with no tabs.
    if (!alwaysShowPageController() && pages.size() == 1) {
        ViewController* page = pages.first();
        wirePage(page);
        addChildViewController(page, this);
        page->setGeometry(rect());
        singlePage_ = page;
        setTitle(page->title());
        qrButton_->raise();
        return;
    }
    QWidget* host = hostView();
    // A separate host can change size without this screen doing so; eventFilter() then resizes the
    // menu. Installing the same filter again after a reload does not double it, as Qt keeps one
    // entry per filter object.
    if (host != this) host->installEventFilter(this);
    // Brings the host's layout up to date, since its rectangle is the menu's starting size.
    if (host->layout()) host->layout()->activate();
    auto* menu = new PageMenu(pages, host->rect(), parametersWithCount(int(pages.size())));
    menu->setDelegate(this);
    for (ViewController* page : pages) wirePage(page);
    pageViewController_ = menu;
    addChildViewController(menu, host);
    menu->setGeometry(host->rect());
    // Newly added children lie above older siblings, so the button is raised again to stay visible
    // and clickable.
    qrButton_->raise();
}

PageMenu* ContainerViewController::pageViewController() const { return pageViewController_; }

QWidget* ContainerViewController::hostView() { return containerView_ ? containerView_.data() : this; }

void ContainerViewController::addBackgroundBand() {
    // The band belongs to the look without a navigation bar, where the menu is transparent and its
    // labels are white. It is made once and kept across reloads.
    if (!pageViewController_ || band_ || isBelowNavigationBar()) return;
    QWidget* host = hostView();
    band_ = new QWidget(host);
    band_->setAutoFillBackground(true);
    QPalette palette = band_->palette();
    palette.setColor(QPalette::Window, TrovColor::quevBlue());
    band_->setPalette(palette);
    band_->stackUnder(pageViewController_);
    band_->show();
    layoutOverlays();
}

void ContainerViewController::styleQrButton() {
    qrButton_->setTintColor(isBelowNavigationBar() ? QColor(TrovColor::quevBlue()) : QColor(Qt::white));
}

void ContainerViewController::wirePage(ViewController* page) const {
    if (auto* client = dynamic_cast<NavContainerClient*>(page)) client->setNavContainerDelegate(navContainerDelegate_);
}

// Reaches the pages that exist now; pages built later are wired in initPageViewController(). The
// delegate can therefore be set before or after the view loads.
void ContainerViewController::setNavContainerDelegate(NavContainerDelegate* delegate) {
    navContainerDelegate_ = delegate;
    if (singlePage_) wirePage(singlePage_);
    if (pageViewController_)
        for (ViewController* page : pageViewController_->controllerArray()) wirePage(page);
}

// The tabs end before the QR button, which keeps the corner beside them.
double ContainerViewController::menuWidth() const { return std::max(0, width() - qrButtonSide); }

double ContainerViewController::tabWidth(double menuWidth, int count) {
    if (count <= 0) return maximumTabWidth;
    // Tabs share the width left after the inset, rounded down: 310 points for 4 tabs give 77. The
    // minimum is applied last, so many tabs can together be wider than the menu.
    const double width = std::floor((menuWidth - tabWidthInset) / count);
    return std::max(std::min(width, maximumTabWidth), minimumTabWidth);
}

PageMenuOptions ContainerViewController::parametersWithCount(int count) const {
    // One test chooses the whole colour set, so labels and background match: blue and gray on the
    // strip under a navigation bar, white on the blue band otherwise.
    const bool below = isBelowNavigationBar();
    PageMenuOptions options;
    options.scrollMenuBackgroundColor = below ? namedColour(QStringLiteral("pageMenuBackgroundColor"), Qt::white) : QColor(Qt::transparent);
    options.selectionIndicatorColor = below ? QColor(TrovColor::quevBlue()) : QColor(Qt::white);
    options.selectedMenuItemLabelColor = below ? QColor(TrovColor::quevBlue()) : QColor(Qt::white);
    options.unselectedMenuItemLabelColor = below ? QColor(TrovColor::quevGray()) : QColor(Qt::white);
    options.bottomMenuHairlineColor = below ? namedColour(QStringLiteral("pageMenuHairlineColor"), TrovColor::quevLightGray()) : TrovColor::quevBlue();
    options.menuItemFont = TrovFont::regularTrovFontOfSize(tabTitleFontSize);
    options.menuHeight = menuHeight;
    options.menuWidth = menuWidth();
    options.menuMargin = 0;
    options.selectionIndicatorHeight = selectionIndicatorHeight;
    options.menuItemWidth = tabWidthWithCount(count);
    options.centerMenuItems = true;
    options.addBottomMenuHairline = false;
    return options;
}

bool ContainerViewController::isBelowNavigationBar() const { return navigationController() != nullptr; }

int ContainerViewController::currentPageIndex() const { return pageViewController_ ? pageViewController_->currentPageIndex() : 0; }

// A lone page is returned for whatever index is asked; with a menu, an index out of range gives
// null.
ViewController* ContainerViewController::pageForIndex(int index) const {
    if (!pageViewController_) return singlePage_;
    const QList<ViewController*>& pages = pageViewController_->controllerArray();
    return index >= 0 && index < pages.size() ? pages[index] : nullptr;
}

QWidget* ContainerViewController::controllerScrollView() const {
    return pageViewController_ ? pageViewController_->controllerScrollView() : nullptr;
}

void ContainerViewController::trackScreenForIndex(int index) {
    auto* page = qobject_cast<AppViewController*>(pageForIndex(index));
    // A page that is missing or is no AppViewController is passed on as an absent title.
    AnalyticsManager::sharedInstance().trackScreen(page ? page->analyticsScreenTitle() : std::nullopt);
}

void ContainerViewController::moveToPage(int index) {
    if (pageViewController_) pageViewController_->moveToPage(index);
}

// Returns false when no page has the scene, and also when a lone page is shown without a menu,
// even if that page has it.
bool ContainerViewController::showPageForScene(const QString& scene) {
    if (!pageViewController_) return false;
    const QList<ViewController*>& pages = pageViewController_->controllerArray();
    for (int index = 0; index < pages.size(); ++index) {
        if (pages[index]->sceneIdentifier() != scene) continue;
        moveToPage(index);
        return true;
    }
    return false;
}

void ContainerViewController::reloadPages() {
    // Read before the old menu is let go, as the position comes from it.
    const int index = currentPageIndex();
    for (ViewController* old : {static_cast<ViewController*>(pageViewController_.data()), singlePage_.data()}) {
        if (!old) continue;
        old->removeFromParentViewController();
        old->hide();
        // Deletion waits for the event loop, so a call that began in an old page can still return
        // through it; hiding takes the page off the screen at once.
        old->deleteLater();
    }
    // Both pointers are cleared because the new pages may take the other form, a menu instead of a
    // lone page or the reverse.
    pageViewController_ = nullptr;
    singlePage_ = nullptr;
    initPageViewController();
    addBackgroundBand();
    moveToPage(index);
}

void ContainerViewController::pressedQrButton(QObject* sender) {
    checkForCameraPermissions();
    QVariantMap properties;
    const std::optional<QString> from = Analytics::word(&PropertyKey::from);
    // The source is added only when both it and the property name exist; the event is sent without
    // it otherwise.
    if (const std::optional<QString> source = qrTappedSource(); source && from) properties.insert(*from, *source);
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::qrcodeTapped), properties);
    if (navContainerDelegate_) navContainerDelegate_->pressedQRButton(QVariant::fromValue(sender));
}

void ContainerViewController::willMoveToPage(ViewController*, int) {}

void ContainerViewController::didMoveToPage(ViewController*, int index) { trackScreenForIndex(index); }

void ContainerViewController::viewDidAppear(bool animated) {
    AppViewController::viewDidAppear(animated);
    // Repeated here because the screen may have joined a navigation controller after its view
    // loaded.
    fillBehindQrButton();
    trackScreenForIndex(currentPageIndex());
}

void ContainerViewController::resizeEvent(QResizeEvent* event) {
    AppViewController::resizeEvent(event);
    if (singlePage_) singlePage_->setGeometry(rect());
    // With a separate host the menu follows the host's size in eventFilter() instead. The options
    // below are renewed in both cases, as menuWidth() comes from this screen's width.
    if (pageViewController_ && hostView() == this) pageViewController_->setGeometry(rect());
    if (pageViewController_) pageViewController_->setOptions(parametersWithCount(int(pageViewController_->controllerArray().size())));
    layoutOverlays();
}

bool ContainerViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == containerView_ && event->type() == QEvent::Resize && pageViewController_) {
        pageViewController_->setGeometry(containerView_->rect());
        layoutOverlays();
    }
    return AppViewController::eventFilter(watched, event);
}

void ContainerViewController::layoutOverlays() {
    // The band spans the host, while the button is placed by this screen's own width and so
    // touches its right edge.
    if (band_) band_->setGeometry(0, int(bandTop), hostView()->width(), int(bandHeight));
    qrButton_->move(width() - qrButtonSide, 0);
    qrButton_->raise();
}

}  // namespace kuldar
