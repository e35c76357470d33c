#pragma once

#include "app/account/oauth/OAuthSignInUserInfo.h"
#include "app/ui/screens/AppViewController.h"

#include <optional>

namespace kuldar {

// The base of the sign-up flow's own screens: a clear background over the containers' gradient,
// the OAuth identity that led here (none for a password sign-up), and a title placed a tenth of
// the screen's height down.
class SignUpBaseViewController : public AppViewController {
    Q_OBJECT
public:
    using AppViewController::AppViewController;

    const std::optional<OAuthSignInUserInfo>& oAuthUserInfo() const { return oAuthUserInfo_; }
    void setOAuthUserInfo(const std::optional<OAuthSignInUserInfo>& info) { oAuthUserInfo_ = info; }

    // The room above the title, which follows the screen's height.
    QWidget* titleSpacer() const { return titleSpacer_; }
    void setTitleSpacer(QWidget* spacer) { titleSpacer_ = spacer; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTitle();

    std::optional<OAuthSignInUserInfo> oAuthUserInfo_;
    QPointer<QWidget> titleSpacer_;
};

}  // namespace kuldar
