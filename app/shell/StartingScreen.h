#pragma once

#include "app/platform/PlaceholderScreen.h"

namespace kuldar {

// What the window shows until the start-up chain exists: the application's name and a short
// message, in the application's own fonts and colours.
class StartingScreen : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit StartingScreen(QWidget* parent = nullptr);

protected:
    // Named colours have a light and a dark value: they are taken again when the style changes.
    void traitCollectionDidChange(const TraitCollection& previous) override;

private:
    void applyColors();
};

}  // namespace kuldar
