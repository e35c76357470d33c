#pragma once

#include "app/platform/PageMenuDelegate.h"
#include "app/platform/PageMenuOptions.h"
#include "app/ui/screens/NavContainerDelegate.h"
#include "app/ui/screens/AppViewController.h"

#include <QList>
#include <QPointer>

#include <optional>

class QAbstractButton;

namespace kuldar {

class Button;
class PageMenu;

// Several content lists as pages behind a tab menu, with a QR button beside the tabs. Subclasses
// give the pages (viewControllers) and say whether a single page keeps the menu. The pages are
// made afresh on every build of the menu; the container reports a screen view for the page in
// front when it appears and after every page change. Main thread only.
class ContainerViewController : public AppViewController,
                                public PageMenuDelegate,
                                public NavContainerClient,
                                public PagedSectionClient {
    Q_OBJECT
public:
    static constexpr double menuHeight = 44;
    static constexpr double selectionIndicatorHeight = 4;
    static constexpr double tabTitleFontSize = 14;
    static constexpr double tabWidthInset = 20;
    static constexpr double minimumTabWidth = 100;
    static constexpr double maximumTabWidth = 150;
    static constexpr double bandHeight = 144;
    static constexpr double bandTop = -100;
    static constexpr int qrButtonSide = 44;

    explicit ContainerViewController(QWidget* parent = nullptr);
    ~ContainerViewController() override;

    // The pages in their logical order, new ones on every call; the container owns them.
    virtual QList<ViewController*> viewControllers() { return {}; }
    virtual bool alwaysShowPageController() const { return false; }
    // viewControllers, reversed when the screen lays itself out right to left.
    QList<ViewController*> orderedViewControllers();
    void initPageViewController();

    // This screen's width less the QR button's corner.
    double menuWidth() const;
    // floor((menu width - 20) / count), then at most 150 and at least 100.
    static double tabWidth(double menuWidth, int count);
    double tabWidthWithCount(int count) const { return tabWidth(menuWidth(), count); }
    PageMenuOptions parametersWithCount(int count) const;
    bool isBelowNavigationBar() const;

    int currentPageIndex() const;
    // The page menu's page at `index`; without a menu, the page shown on its own.
    ViewController* pageForIndex(int index) const;
    QWidget* controllerScrollView() const;
    void trackScreenForIndex(int index);
    void moveToPage(int index);
    // The page the scene made comes to the front (the container's jump to a sub-section).
    bool showPageForScene(const QString& scene) override;
    // Builds the pages and the menu again, on the page that was in front.
    void reloadPages();

    void pressedQrButton(QObject* sender);
    // Asked before a QR scan starts; nothing here.
    virtual void checkForCameraPermissions() {}
    // The `from` value the QR press reports; none sends the event without properties.
    virtual std::optional<QString> qrTappedSource() const { return std::nullopt; }

    // Where the page menu goes; this screen's own view when none.
    QWidget* containerView() const { return containerView_; }
    void setContainerView(QWidget* view) { containerView_ = view; }
    PageMenu* pageViewController() const;
    Button* qrButton() const { return qrButton_; }
    QWidget* backgroundBand() const { return band_; }

    // Handed on to every page that steers the navigation container too.
    void setNavContainerDelegate(NavContainerDelegate* delegate) override;
    NavContainerDelegate* navContainerDelegate() const { return navContainerDelegate_; }

    void willMoveToPage(ViewController* page, int index) override;
    void didMoveToPage(ViewController* page, int index) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* hostView();
    void addBackgroundBand();
    void wirePage(ViewController* page) const;
    void layoutOverlays();
    void styleQrButton();
    void fillBehindQrButton();

    QPointer<QWidget> containerView_;
    QPointer<PageMenu> pageViewController_;
    QPointer<ViewController> singlePage_;
    QPointer<QWidget> band_;
    Button* qrButton_ = nullptr;
    NavContainerDelegate* navContainerDelegate_ = nullptr;
};

}  // namespace kuldar
