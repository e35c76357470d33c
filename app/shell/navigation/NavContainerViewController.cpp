/*
 * Builds the container's three areas, a main bar, a sub bar and the current section's screen, and
 * moves the user between them. The embed segues deliver the two bars to prepareForSegue, main bar
 * first, since the arrival of the sub bar selects the first main section and needs the main bar
 * for it. Section screens come from the scene registry, are wired to the container as their
 * delegate and replace the one before in showCoreSection. Other segues open drawers, whose top
 * screen gets its content or delegate in prepareDrawer. The signed-in role is asked for anew where
 * needed and decides which buttons appear.
 */
#include "app/ui/screens/KDRQRCodeReaderScreen.h"
#include "app/shell/navigation/NavContainerViewController.h"

#include "app/account/profile/ProfileDetailsViewController.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/browse/lists/ProgramDetailsScreen.h"
#include "app/content/records/ProgramModel.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/foundation/core/Macros.h"
#include "app/foundation/core/ShellNotifications.h"
#include "app/foundation/core/SignedInUserSource.h"
#include "app/ui/screens/DrawerContentReceiver.h"
#include "app/shell/navigation/FirmwareOverlay.h"
#include "app/shell/navigation/ReviewPrompt.h"
#include "app/shell/settings/SettingsViewController.h"
#include "app/ui/kit/bars/LayoutPass.h"
#include "app/ui/kit/bars/MainSectionNavViewController.h"
#include "app/ui/kit/bars/SubSectionNavViewController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/popups/base/LayoutConstraint.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"
#include "link/platform/MainQueue.h"

#include <QHBoxLayout>
#include <QWidget>

namespace kuldar {

namespace {

// A missing colour stays missing, so setBackgroundColor receives an empty optional and not a
// default colour.
std::optional<QColor> qColor(const std::optional<TrovColor>& color) {
    if (!color) return std::nullopt;
    return color->toQColor();
}

}  // namespace

NavContainerViewController::NavContainerViewController(QWidget* parent)
    : AppViewController(parent),
      coreSectionContainerView_(new QWidget(this)),
      firmwareOverlay_(new FirmwareOverlay(this)),
      // The prompt slides up over the foot of the sections, as high as a tab bar.
      reviewPrompt_(new ReviewPrompt(*this, this, [this] {
          constexpr int barHeight = 56;
          const QRect sections = coreSectionContainerView_->geometry();
          // Worked out anew at each call, so it follows the window: in a container 800 high the
          // prompt starts at 744 and ends at the lower edge, as wide as the sections area and
          // clear of the bars.
          return QRect(sections.left(), height() - barHeight, sections.width(), barHeight);
      })) {
    setObjectName(QStringLiteral("NavContainerViewController"));
    // The scene's areas: the embed segues put the bars into their slots, main bar first.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* mainSlot = new QWidget(this);
    mainSlot->setObjectName(QStringLiteral("mainSectionNavContainer"));
    mainSlot->setFixedWidth(mainSectionNavWidth);
    (new QHBoxLayout(mainSlot))->setContentsMargins(0, 0, 0, 0);
    auto* subSlot = new QWidget(this);
    subSlot->setObjectName(QStringLiteral("subSectionNavContainer"));
    (new QHBoxLayout(subSlot))->setContentsMargins(0, 0, 0, 0);
    coreSectionContainerView_->setObjectName(QStringLiteral("coreSectionContainerView"));
    row->addWidget(mainSlot);
    row->addWidget(subSlot);
    // The stretch of 1 gives this area the width the two bars leave over, so it grows when the sub
    // bar collapses.
    row->addWidget(coreSectionContainerView_, 1);
    setSubSectionWidthConstraint(new LayoutConstraint(subSlot, defaultSubSectionWidth, [subSlot](double width) {
        subSlot->setFixedWidth(int(width));
    }));
    // The sub bar is a column as high as the screen; collapsed it is 0 x 0.
    setSubSectionHeightConstraint(new LayoutConstraint(subSlot, QWIDGETSIZE_MAX, [subSlot](double height) {
        // A maximum and not a fixed height: QWIDGETSIZE_MAX means no limit in Qt, so the layout
        // may stretch the column, while 0 folds it away.
        subSlot->setMaximumHeight(int(height));
    }));
    makeBarItems();
}

// A container destroyed while still on screen has had no viewWillDisappear, so its remaining
// observers are removed here by their tokens.
NavContainerViewController::~NavContainerViewController() {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    if (communityObserver_) center.removeObserver(*communityObserver_);
    if (expiredObserver_) center.removeObserver(*expiredObserver_);
    for (NotificationCenter::Token token : std::as_const(visibleObservers_)) center.removeObserver(token);
}

void NavContainerViewController::setSubSectionWidthConstraint(LayoutConstraint* constraint) {
    subSectionWidthConstraint_ = constraint;
    // The first constant is remembered as the open width, because showSubSections sets the
    // constraint to 0 when closed and needs the old value to open it again. A later constraint
    // does not replace it.
    if (constraint && !subSectionWidth_) subSectionWidth_ = constraint->constant();
}

void NavContainerViewController::setSubSectionHeightConstraint(LayoutConstraint* constraint) {
    subSectionHeightConstraint_ = constraint;
    if (constraint && !subSectionHeight_) subSectionHeight_ = constraint->constant();
}

// Only a class-code learner's: the top bar follows the same role as the sections.
std::optional<QString> NavContainerViewController::classCode() {
    // A class code that the user source may hold is ignored for other roles, so the top bar cannot
    // show Leave Class beside another role's sections.
    if (loginType() != NavSectionLoginType::ClassCode) return std::nullopt;
    return SignedInUserSource::shared().currentClassCode();
}

NavSectionLoginType NavContainerViewController::loginType() { return NavSectionLoginType::current(); }

void NavContainerViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    setupTopBar();
}

void NavContainerViewController::traitCollectionDidChange(const TraitCollection& previous) {
    AppViewController::traitCollectionDidChange(previous);
    updateNavigationBarBackgroundColor(*this);
    // Named colours are read when given: the bars take their backgrounds again.
    if (mainSectionNav_)
        ViewQuadrilateral::setBackgroundColor(mainSectionNav_, qColor(loginType().menuBottomLeftBackgroundColor()));
    if (subSectionNav_)
        ViewQuadrilateral::setBackgroundColor(subSectionNav_,
                                              qColor(NavSectionMainType::subSectionBackgroundColor(NavSectionMainType::Activities)));
}

void NavContainerViewController::resizeEvent(QResizeEvent* event) {
    AppViewController::resizeEvent(event);
    // The prompt's place depends on the container's height and the sections' geometry, so it is
    // laid out again before others hear of the new size.
    reviewPrompt_->layout();
    NotificationCenter::defaultCenter().post(ViewDidResizeNotification);
}

// Fills the sub bar for a main section, opens or folds its column and renews the observer for the
// community tab.
void NavContainerViewController::showSubSections(NavSectionMainType mainType) {
    const QList<NavButtonInfo> buttons = subSectionButtons(mainType);
    if (subSectionNav_) {
        ViewQuadrilateral::setBackgroundColor(subSectionNav_, qColor(NavSectionMainType::subSectionBackgroundColor(mainType)));
        subSectionNav_->setButtons(buttons, std::nullopt);
        if (!buttons.isEmpty()) {
            // The new buttons are laid out before the first is selected, so the selection works on
            // buttons already in their places. An empty list selects nothing.
            LayoutPass::layoutIfNeeded(subSectionNav_);
            subSectionNav_->selectButton(buttons.first());
        }
    }
    const bool closed = mainType == NavSectionMainType::Closed;
    // Closed folds the column to 0 x 0; another section brings back the remembered size, or 0 if
    // no constraint was ever set.
    if (subSectionWidthConstraint_) subSectionWidthConstraint_->setConstant(closed ? 0 : subSectionWidth_.value_or(0));
    if (subSectionHeightConstraint_) subSectionHeightConstraint_->setConstant(closed ? 0 : subSectionHeight_.value_or(0));
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // The old observer is removed before a new one may be added, so repeated calls leave at most
    // one. The callback itself comes back through here and replaces its own observer.
    if (communityObserver_) center.removeObserver(*communityObserver_);
    communityObserver_.reset();
    if (subSectionNav_ && subSectionNav_->isDisplayed()) {
        QPointer<NavContainerViewController> self(this);
        communityObserver_ = center.addObserver(communityActivitiesTabConfigChanged, this, [self](const Notification&) {
            if (self) self->showSubSections(NavSectionMainType::Activities);
        });
    }
}

void NavContainerViewController::showCoreSection(ViewController* screen) {
    // A scene that could not be made leaves the current section in place.
    if (!screen) return;
    if (coreSection_) {
        ViewController* old = coreSection_;
        old->removeFromParentViewController();
        old->hide();
        // Deleted later and not at once, because the call that brings the new screen may come from
        // a button on the old one, which is then still running.
        old->deleteLater();
    }
    coreSection_ = screen;
    screen->setGeometry(coreSectionContainerView_->rect());
    // The layout is made at the first section and reused by later ones, as a widget can hold one
    // layout.
    if (!coreSectionContainerView_->layout()) (new QHBoxLayout(coreSectionContainerView_))->setContentsMargins(0, 0, 0, 0);
    addChildViewController(screen, coreSectionContainerView_);
    auto* appScreen = qobject_cast<AppViewController*>(screen);
    AnalyticsManager::sharedInstance().trackScreen(appScreen ? appScreen->analyticsScreenTitle() : std::nullopt);
}

void NavContainerViewController::showStudentPrograms(int type) {
    ViewController* screen = SceneRegistry::shared().instantiate(Storyboard::programsName, QStringLiteral("StudentPrograms"));
    if (!screen) return;
    // The type is set before the screen is wired and shown, so it is there when the screen loads
    // its content.
    screen->setProperty("type", type);
    wire(screen);
    showCoreSection(screen);
}

void NavContainerViewController::wire(ViewController* screen) {
    // The two interfaces are independent: a screen may take either, both or neither, and
    // dynamic_cast finds out from the object itself.
    if (auto* student = dynamic_cast<HeaderActionClient*>(screen)) student->setHeaderActionDelegate(this);
    if (auto* client = dynamic_cast<NavContainerClient*>(screen)) client->setNavContainerDelegate(this);
}

void NavContainerViewController::wireAndShow(ViewController* screen) {
    if (!screen) return;
    wire(screen);
    showCoreSection(screen);
}

void NavContainerViewController::openSubSectionScreen(const QString& storyboard, const QString& scene) {
    wireAndShow(SceneRegistry::shared().instantiate(storyboard, scene));
}

// Selects a main section and then, unless subId is 0, a screen within it. An id that matches no
// button of the current role changes nothing.
void NavContainerViewController::jumpToSection(int mainId, int subId) {
    std::optional<NavButtonInfo> main;
    for (const NavButtonInfo& info : mainSectionButtons(loginType()))
        if (info.identifier.rawValue() == mainId) {
            main = info;
            break;
        }
    // The drive button stands in the main bar's bottom right group and not in mainSectionButtons,
    // so on the tablet idiom it is looked up separately.
    if (!main && Macros::isIpad()) {
        NavButtonInfo drive = driveButtonInfo();
        if (drive.identifier.rawValue() == mainId) main = drive;
    }
    if (!main) return;
    if (mainSectionNav_) mainSectionNav_->selectButton(*main);
    if (subId == 0) return;
    std::optional<NavButtonId> sub = NavButtonId::fromRawValue(subId);
    if (!sub) return;
    QPointer<NavContainerViewController> self(this);
    if (sectionsHaveTabs(loginType())) {
        const QString scene = pageSceneFor(*sub);
        if (scene.isEmpty()) return;
        // Posted, so the selection above has run its course first. The section is read from
        // coreSection_ when the closure runs, and is thus the new one and not the one just
        // replaced.
        MainQueue::shared().post([self, scene] {
            if (auto* paged = self ? dynamic_cast<PagedSectionClient*>(self->coreSection_.data()) : nullptr) paged->showPageForScene(scene);
        });
        return;
    }
    // Roles without tabs reach the screen through the sub bar: the button with this id is selected
    // there, again after the main selection has returned.
    for (const NavButtonInfo& info : subSectionButtons(sub->mainType()))
        if (info.identifier.rawValue() == subId) {
            MainQueue::shared().post([self, info] {
                if (self && self->subSectionNav_) self->subSectionNav_->selectButton(info);
            });
            return;
        }
}

void NavContainerViewController::pressedQRButton(const QVariant&) { checkCameraAuthorization(); }

void NavContainerViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    AppViewController::prepareForSegue(segue, sender);
    ViewController* destination = segue.destination();
    if (auto* mainBar = qobject_cast<MainSectionNavViewController*>(destination)) {
        mainSectionNav_ = mainBar;
        // The bar builds its lists when it loads: loaded first, it builds them only once.
        mainBar->loadViewIfNeeded();
        const NavSectionLoginType type = loginType();
        SectionNavViewController::Infos bottomRight;
        // Off the tablet idiom this stays empty and the bar gets no drive button.
        if (Macros::isIpad()) bottomRight = QList<NavButtonInfo>{driveButtonInfo()};
        ViewQuadrilateral::setBackgroundColor(mainBar, qColor(type.menuBottomLeftBackgroundColor()));
        mainBar->setButtons(mainSectionButtons(type), bottomRight);
    } else if (auto* subBar = qobject_cast<SubSectionNavViewController*>(destination)) {
        subSectionNav_ = subBar;
        subBar->loadViewIfNeeded();
        const QList<NavButtonInfo> buttons = mainSectionButtons(loginType());
        // With both bars in place the first main section is opened; the 0 leaves the choice within
        // it to the section itself.
        if (!buttons.isEmpty()) jumpToSection(buttons.first().identifier.rawValue(), 0);
    } else if (auto* drawer = qobject_cast<DrawerNavigationController*>(destination)) {
        drawerNav_ = drawer;
        prepareDrawer(drawer, segue.identifier(), sender);
    }
}

void NavContainerViewController::prepareDrawer(DrawerNavigationController* drawer, const QString& identifier,
                                               const QVariant& sender) {
    ViewController* top = drawer->topViewController();
    if (identifier == QLatin1String("profileSegue") || identifier == QLatin1String("threeDSegue")) {
        // Both drawers are turned to the other drawer type, but the delegate goes just to the
        // profile, as the 3D models screen fails the cast.
        drawer->reverseDrawerType();
        if (auto* profile = qobject_cast<ProfileDetailsViewController*>(top)) profile->setDelegate(this);
    } else if (identifier == activityDetailsSegue) {
        if (auto* details = dynamic_cast<DrawerContentReceiver*>(top)) details->setDrawerContent(sender);
    } else if (identifier == programDetailsSegue) {
        // The sender must carry a program: one of another type leaves the details screen without
        // content instead of giving it a null program.
        if (auto* details = dynamic_cast<ProgramDetailsScreen*>(top); details && sender.canConvert<ProgramModelPtr>()) {
            details->setContent(sender.value<ProgramModelPtr>());
            details->setIsMyPrograms(false);
        }
    } else if (identifier == qrCodeReaderSegue) {
        if (auto* reader = dynamic_cast<KDRQRCodeReaderScreen*>(top)) reader->setDelegate(this);
    } else if (identifier == settingsSegue) {
        if (auto* settings = qobject_cast<SettingsViewController*>(top)) settings->setDelegate(this);
    }
}

ReviewView* NavContainerViewController::reviewView() const { return reviewPrompt_->view(); }

}  // namespace kuldar
