#pragma once

#include <QObject>
#include <QPointer>

namespace kuldar {

class FirmwareUpdateScreen;
class ViewController;

// The firmware update screen a main screen keeps up while robot management reports an update:
// made and presented over the key window's root on the first progress report, made anew when
// the last one is no longer presented, dismissed (and forgotten once gone) at the end.
class FirmwareOverlay : public QObject {
public:
    using QObject::QObject;

    // Robot management's reports come here from now on (it keeps one pair: the last screen to
    // register hears them).
    void followUpdates();
    void progress(double fraction);
    void completed();
    FirmwareUpdateScreen* screen() const { return screen_; }

private:
    void forget();

    FirmwareUpdateScreen* screen_ = nullptr;
    // The screen's own widget tells whether the screen still stands.
    QPointer<ViewController> view_;
};

}  // namespace kuldar
