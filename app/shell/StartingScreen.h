#pragma once

#include "app/platform/PlaceholderScreen.h"
#include "app/ui/popups/services/NoUserDataPopupService.h"

#include <memory>

namespace kuldar {

class AttributedLabelUrlOpener;

// What the window shows until the start-up chain exists: the application's name and a short
// message, in the application's own fonts and colours. Standing in for the onboarding landing, it
// has that screen's legal footer, on a strip of the bars' colour since the footer is white, and
// the footer's maker's icon starts the "No User Data" exchange when clicked three times.
class StartingScreen : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit StartingScreen(QWidget* parent = nullptr);
    ~StartingScreen() override;

    static constexpr int footerHeight = 72;

    NoUserDataPopupService& noUserDataPopupService() { return noUserData_; }
    QWidget* footerView() const { return footer_; }

protected:
    // Named colours have a light and a dark value: they are taken again when the style changes.
    void traitCollectionDidChange(const TraitCollection& previous) override;

private:
    void applyColors();

    QWidget* footer_;
    NoUserDataPopupService noUserData_;
    std::unique_ptr<AttributedLabelUrlOpener> footerLinks_;
};

}  // namespace kuldar
