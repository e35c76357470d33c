#pragma once

#include <QObject>
#include <QPointer>

namespace kuldar {

class FirmwareUpdateViewController;
class RobotManager;

// The main window's part in a firmware update: it registers robot management's progress and
// completion callbacks, presents the firmware update screen from the key window's root screen at
// the first progress report (again if the screen is no longer presented), feeds it every later
// report, and dismisses it when the update ends. Made once the window is up.
class FirmwareUpdatePresenter : public QObject {
    Q_OBJECT
public:
    // Registers with robot management; without it, the reports come only through the two calls below.
    explicit FirmwareUpdatePresenter(RobotManager& robots, QObject* parent = nullptr);
    explicit FirmwareUpdatePresenter(QObject* parent = nullptr);
    ~FirmwareUpdatePresenter() override;

    void progressMade(double progress);
    void updateEnded();

    // The screen while one is up.
    FirmwareUpdateViewController* firmwareUpdateViewController() const;

private:
    RobotManager* robots_ = nullptr;
    QPointer<FirmwareUpdateViewController> screen_;
};

}  // namespace kuldar
