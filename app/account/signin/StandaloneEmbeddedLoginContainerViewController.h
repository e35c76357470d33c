#pragma once

#include "app/account/signin/OnboardingEntryViewController.h"
#include "app/ui/kit/bars/NavSectionLoginType.h"

namespace kuldar {

// A scrolling card that embeds the sign-in screen and hands it the kind of sign-in chosen before
// (teachers from the sign-in choice, students from their entry). Teachers, and students off the
// tablet idiom, get a taller card.
class StandaloneEmbeddedLoginContainerViewController : public OnboardingEntryViewController {
    Q_OBJECT
public:
    static inline const QString embedSegue = QStringLiteral("embedAccountLogin");
    static inline const QString containerName = QStringLiteral("loginContainer");
    static constexpr int defaultCardHeight = 560;
    static constexpr int tallCardHeight = 680;

    explicit StandaloneEmbeddedLoginContainerViewController(QWidget* parent = nullptr);

    // Set before the view loads.
    NavSectionLoginType loginType() const { return loginType_; }
    void setLoginType(NavSectionLoginType type) { loginType_ = type; }
    // The card the sign-in screen sits in; its height is the card's height constraint.
    QWidget* loginCard() const { return card_; }

    void prepareForSegue(Segue& segue, const QVariant& sender) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    NavSectionLoginType loginType_ = NavSectionLoginType::Default;
    QWidget* card_;
};

// The container's class in the desktop's scenes; it adds nothing.
class MacStandaloneEmbeddedLoginContainerViewController : public StandaloneEmbeddedLoginContainerViewController {
    Q_OBJECT
public:
    explicit MacStandaloneEmbeddedLoginContainerViewController(QWidget* parent = nullptr)
        : StandaloneEmbeddedLoginContainerViewController(parent) {}
};

}  // namespace kuldar
