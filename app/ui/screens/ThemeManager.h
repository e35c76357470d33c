#pragma once

#include "app/platform/TraitCollection.h"
#include "app/ui/screens/ThemeOption.h"

#include <QColor>
#include <QString>

#include <optional>

namespace kuldar {

class UINavigationController;
class ViewController;

// The one owner of the user's theme: reads it from the preferences ("KeyThemeSetting") when made,
// answers it as an option, a title and the interface style windows take, and stores a new one.
// Storing changes no window: whoever stores restyles (the theme picker restyles every window at
// once; the start gives the main window the stored style). Main thread only.
class ThemeManager {
public:
    // The process's manager, made (and read from the preferences) on first use.
    static ThemeManager& shared();

    // Reads the stored option; tests make their own.
    ThemeManager();
    virtual ~ThemeManager() = default;

    // The stored option: none when the stored number is no option (another program wrote it).
    virtual void setDefaults();
    std::optional<ThemeOption> currentTheme() const { return currentTheme_; }
    // A stored number that is no option answers as the system option: the windows then follow
    // the system, as they do before any choice.
    ThemeOption currentThemeOption() const { return currentTheme_.value_or(ThemeOption::system); }
    QString currentThemeName() const { return ThemeOptions::title(currentThemeOption()); }
    InterfaceStyle currentThemeSystem() const { return ThemeOptions::interfaceStyle(currentThemeOption()); }
    // Keeps and stores the option (written at once); no window changes.
    void setWithTheme(ThemeOption option);

    // Replaces the standard back button of `screen` with a button showing the bundle's image of
    // that name (nothing changes without such an image): a click pops `stack` (else the screen's
    // own stack at that moment) without animation, then calls the screen's pressedBackButton (a
    // screen that is no AppViewController dismisses, animated). Without a screen nothing is
    // installed. The screen's title stays: screens here set it when they are made, before this
    // runs at their load.
    static void setBackButtonWithImageName(const QString& imageName, UINavigationController* stack,
                                           ViewController* screen, const QColor& color);

private:
    std::optional<ThemeOption> currentTheme_;
};

}  // namespace kuldar
