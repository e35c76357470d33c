/*
 * Puts a legal footer label and, given a tap action, an icon at the bottom of a view, and
 * registers a geometry callback for each. Both widgets are children of the view, so Qt deletes
 * them with it, while the link opener belongs to the caller. Margins are chosen once, when the
 * widgets are added; the callbacks read only the view's current size and layout direction.
 */
#include "app/ui/kit/controller/ViewControllerLegalFooter.h"

#include "app/foundation/config/ConfigManager.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/controller/AttributedLabelUrlOpener.h"
#include "app/ui/kit/controller/KuldarIconView.h"
#include "app/ui/kit/controller/LegalFooterLabel.h"
#include "app/ui/kit/views/GeometryFollower.h"
#include "app/ui/kit/views/MainScreen.h"

#include <QPointer>

namespace kuldar {

namespace {
constexpr double smallScreenWidth = 375;
}  // namespace

bool isSmallIphoneScreen(const ViewController&) { return MainScreen::width() <= smallScreenWidth; }

std::unique_ptr<AttributedLabelUrlOpener> addLegalFooterToView(ViewController& screen, QWidget& view,
                                                               std::function<void()> tapAction) {
    return addLegalFooterToView(screen, view, std::move(tapAction), LegalFooterText::lookUp(),
                                ConfigManager::sharedInstance().webSites());
}

std::unique_ptr<AttributedLabelUrlOpener> addLegalFooterToView(ViewController& screen, QWidget& view,
                                                               std::function<void()> tapAction,
                                                               const std::optional<LegalFooterText>& text, const WebSites& sites) {
    if (!text) return nullptr;
    auto* label = new LegalFooterLabel(*text, text->links(sites), &view);
    const int narrower = isSmallIphoneScreen(screen) ? 112 : 120;
    const int bottomInset = Macros::isIpad() ? 15 : 0;
    // The callback may outlive the view. The QPointer turns null when the view is destroyed, and
    // the label then keeps the geometry it has.
    QPointer<QWidget> holder = &view;
    GeometryFollower::follow(label, {&view}, [label, holder, narrower, bottomInset] {
        if (!holder) return label->geometry();
        // On a small screen with a view 375 wide this gives 375 - 112 = 263, and a left edge of
        // (375 - 263) / 2 = 56. A view narrower than the margin gives 0, not a negative width.
        const int width = std::max(0, holder->width() - narrower);
        label->layoutForWidth(width);
        const int height = label->heightForWidth(width);
        return QRect((holder->width() - width) / 2, holder->height() - bottomInset - height, width, height);
    });
    label->show();
    if (tapAction) addKuldarIconTo(screen, view, std::move(tapAction));
    auto opener = std::make_unique<AttributedLabelUrlOpener>();
    opener->setAsDelegateOf(*label);
    return opener;
}

KuldarIconView* addKuldarIconTo(ViewController& screen, QWidget& view, std::function<void()> action) {
    if (!action) return nullptr;
    auto* icon = new KuldarIconView(std::move(action), &view);
    const int trailing = isSmallIphoneScreen(screen) ? 16 : 20;
    QPointer<QWidget> holder = &view;
    GeometryFollower::follow(icon, {&view}, [icon, holder, trailing] {
        if (!holder) return icon->geometry();
        const int side = KuldarIconView::side;
        // The trailing edge is on the left in right-to-left layouts. With a view 320 wide, a
        // margin of 16 and a side of 40, x is 320 - 16 - 40 = 264, or 16 when mirrored.
        const int x = holder->isRightToLeft() ? trailing : holder->width() - trailing - side;
        return QRect(x, holder->height() - side, side, side);
    });
    icon->show();
    return icon;
}

}  // namespace kuldar
