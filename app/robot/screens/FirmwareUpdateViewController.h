#pragma once

#include "app/robot/screens/FirmwareFillView.h"
#include "app/robot/screens/FirmwareUpdateHints.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/screens/InterfaceOrientation.h"
#include "link/platform/MainQueueTimer.h"

#include <QLocale>
#include <QPointer>

class QLabel;

namespace kuldar {

// The screen that covers the window while a robot's firmware is updated: the title, a panel that
// fills from the bottom as the update goes on with the percentage over it, and a "Did you know?"
// panel whose fact changes every 8 seconds. It only shows progress: nothing on it stops the update.
class FirmwareUpdateViewController : public AppViewController {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds hintInterval{8};

    // Makes the screen and presents it, cross-dissolving over the whole window, from the screen
    // presented topmost above `controller` (which stops defining a presentation context). None
    // without a controller.
    static FirmwareUpdateViewController* createAndPresentFromViewController(ViewController* controller);

    explicit FirmwareUpdateViewController(FirmwareUpdateHints::Draw draw = {}, QWidget* parent = nullptr);

    // 0 to 1: the percentage and the fill.
    void updateProgress(double progress);
    // The timer's step: another fact, cross-faded in.
    void nextHint();

    // The progress as the locale writes a percentage, rounded to a whole one (0.42: "42%").
    static QString percentText(double progress, const QLocale& locale = QLocale());

    bool prefersStatusBarHidden() const { return true; }
    StatusBarStyle preferredStatusBarStyle() const { return ApplicationStatusBar::style(); }

    double progress() const { return progress_; }
    unsigned hintIndex() const { return hints_.hintIndex(); }
    const QStringList& hintMessages() const { return hints_.messages(); }
    bool isHintTimerRunning() const { return hintTimer_.isWaiting(); }
    FirmwareFillView* fillView() const { return fillView_; }
    QLabel* progressLabel() const { return progressLabel_; }
    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* hintTitleLabel() const { return hintTitleLabel_; }
    QLabel* hintMessageLabel() const { return hintMessageLabel_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildLayout();
    void scheduleNextHint();

    QPointer<FirmwareFillView> fillView_;
    QPointer<QLabel> progressLabel_;
    QPointer<QLabel> titleLabel_;
    QPointer<QLabel> hintTitleLabel_;
    QPointer<QLabel> hintMessageLabel_;
    QWidget* hintPanel_ = nullptr;
    FirmwareUpdateHints hints_;
    MainQueueTimer hintTimer_;
    double progress_ = 0;
};

}  // namespace kuldar
