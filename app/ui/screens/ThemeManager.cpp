#include "app/ui/screens/ThemeManager.h"

#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/UINavigationController.h"
#include "app/foundation/core/UserDefaultHelper.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/screens/NavigationControllerStack.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"

#include <QPointer>

#include <cmath>

namespace kuldar {

ThemeManager& ThemeManager::shared() {
    static ThemeManager manager;  // made once, even by concurrent first calls
    return manager;
}

ThemeManager::ThemeManager() { ThemeManager::setDefaults(); }

void ThemeManager::setDefaults() { currentTheme_ = ThemeOptions::fromRawValue(UserDefaultHelper::integer(UserDefaultKey::theme)); }

void ThemeManager::setWithTheme(ThemeOption option) {
    currentTheme_ = option;
    UserDefaultHelper::setInteger(static_cast<qint64>(option), UserDefaultKey::theme);
}

// The stack is taken when clicked if none was given: the click reaches the stack around the screen,
// as an action without target goes up to the nearest one that answers it.
void ThemeManager::setBackButtonWithImageName(const QString& imageName, UINavigationController* stack,
                                              ViewController* screen, const QColor& color) {
    const Image image = ImageColor::bundledImageNamed(imageName);
    if (image.isNull() || !screen) return;
    auto* button = new Button;
    button->setFixedSize(int(std::ceil(image.size().width())), int(std::ceil(image.size().height())));
    button->setBackgroundImage(image);
    button->setTintColor(color);
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &Button::clicked, button,
                     [stack = QPointer<UINavigationController>(stack), screen = QPointer<ViewController>(screen)] {
                         UINavigationController* popping = stack ? stack.data() : (screen ? screen->navigationController() : nullptr);
                         if (popping) pressedBack(*popping);
                         if (!screen) return;
                         if (auto* own = qobject_cast<AppViewController*>(screen.data())) own->pressedBackButton();
                         else screen->dismiss(true);  // what every screen does unless it says otherwise
                     });
    // The bar holds the button while the screen is on top; it goes with the screen.
    QObject::connect(screen, &QObject::destroyed, button, &QObject::deleteLater);
    NavigationItem* item = screen->navigationItem();
    item->setHidesBackButton(true);
    item->setLeftItems({BarButtonItem::widget(button)});
}

}  // namespace kuldar
