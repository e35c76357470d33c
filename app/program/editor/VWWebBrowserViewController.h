#pragma once

#include "app/ui/alerts/WebBrowserViewController.h"
#include "link/platform/MainQueueTimer.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace kuldar {

class ProgramModel;
class VWWebBrowserDelegate;

// The virtual world: the configured virtual-world page in the in-app browser, handed the code of
// a program for the virtual robot. The hand-over (uploadProgramCode with the code as its one
// text) is tried 2 s after the view loads, and again every 2 s until the page takes it; a reload
// starts it afresh. Navigations inside the virtual world's own origin stay inside; the rest
// follows the in-app browser's rule. Back and close tell the delegate, then close.
class VWWebBrowserViewController : public WebBrowserViewController {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds loadInterval{2};
    static inline const QString storyboardName = QStringLiteral("Program");
    static inline const QString sceneIdentifier = QStringLiteral("VWWebBrowserViewController");

    explicit VWWebBrowserViewController(QWidget* parent = nullptr);
    ~VWWebBrowserViewController() override;

    const QString& code() const { return code_; }
    void setCode(const QString& code) { code_ = code; }
    // Kept for the opener; the browser itself does not read it.
    const std::shared_ptr<ProgramModel>& program() const { return program_; }
    void setProgram(std::shared_ptr<ProgramModel> program) { program_ = std::move(program); }
    // Not owned: the opener, which outlives the browser it shows.
    VWWebBrowserDelegate* delegate() const { return delegate_; }
    void setDelegate(VWWebBrowserDelegate* delegate) { delegate_ = delegate; }

    // The active configuration's virtual-world address; empty without one.
    QString virtualWorldUrl() const;
    std::optional<QString> analyticsScreenTitle() const override;
    bool isLoadTimerRunning() const { return loadTimer_.isWaiting(); }

    // Hands the code to the page; on an error tries again in 2 s.
    void loadProgram();

    void setWebView(WebView* webView) override;
    void refreshPressed() override;
    void pressedBackButton() override;
    void dismissTapped() override;
    // The themed back button is not shown here.
    void setBackButtonAppearance() override {}
    WebNavigationPolicy decidePolicyForNavigationAction(WebView& webView, const WebNavigationAction& action) override;

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

private:
    void startLoadTimer();
    void reportClose();

    QString code_;
    std::shared_ptr<ProgramModel> program_;
    VWWebBrowserDelegate* delegate_ = nullptr;
    MainQueueTimer loadTimer_;
};

}  // namespace kuldar
