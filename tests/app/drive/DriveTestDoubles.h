#pragma once

#include "app/drive/DriveRobot.h"
#include "app/drive/HeadingSource.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace kuldar::test {

// The driving screen's robot as tests play it: a model (RobotType; 0 none), and every request
// written down as a line ("roll 90 165", "rc 88 -62", "stop 8", "led 255 0 0 user", ...).
class RecordingDriveRobot : public DriveRobot {
public:
    // The answers here and in the next three methods follow from `type` alone, so changing that
    // number changes the model and whether a robot is connected.
    bool isRobotConnected() const override { return type != 0; }
    int robotType() const override { return type; }
    bool isRover() const override { return type == 10; }
    bool isKest() const override { return type == 9; }

    void initializeRobotHeadingForProgram() override { calls << QStringLiteral("initialize heading"); }
    void stopProgram() override { calls << QStringLiteral("stop program"); }
    // The suffix appears only when reversing: "roll 10 100 reverse" against "roll 10 100".
    void roll(std::int64_t heading, std::int64_t magnitude, bool reverse) override {
        calls << QStringLiteral("roll %1 %2%3").arg(heading).arg(magnitude).arg(reverse ? QStringLiteral(" reverse") : QString());
    }
    void rcDrive(std::int64_t speed, std::int64_t rotationRate) override {
        calls << QStringLiteral("rc %1 %2").arg(speed).arg(rotationRate);
    }
    void stopWithCustomDeceleration(double rate) override { calls << QStringLiteral("stop %1").arg(rate); }
    // Channels are cut to whole numbers, not rounded, so a half gives 127.
    void setMainLED(const QColor& color, bool isUserColor) override {
        calls << QStringLiteral("led %1 %2 %3%4")
                     .arg(int(color.redF() * 255))
                     .arg(int(color.greenF() * 255))
                     .arg(int(color.blueF() * 255))
                     .arg(isUserColor ? QStringLiteral(" user") : QString());
    }
    // Set by the test alone; setMainLED() writes a line but does not change this.
    std::optional<QColor> mainLight() const override { return light; }
    void startCalibration() override { calls << QStringLiteral("aim start"); }
    void endCalibration() override { calls << QStringLiteral("aim end"); }
    void updateCalibrationHeading(std::int64_t heading) override { calls << QStringLiteral("aim %1").arg(heading); }
    void playKestAimAnimation(bool looping) override { calls << QStringLiteral("kest animation %1").arg(looping); }
    void pauseLedMatrix() override { calls << QStringLiteral("matrix pause"); }
    void resetLedMatrix() override { calls << QStringLiteral("matrix reset"); }
    // Kept without writing a line, so setting it never shows up in take(). A test can use the
    // pointer to play the robot's answers to auto aim.
    void setAutoAimDelegate(RobotAutoAimDelegate* delegate) override { autoAimDelegate = delegate; }
    void autoAimRobot() override { calls << QStringLiteral("auto aim"); }

    // The calls since the last take, and forgets them.
    QStringList take() {
        QStringList taken = calls;
        calls.clear();
        return taken;
    }
    // Those calls that start with `prefix`.
    QStringList taken(const QString& prefix) {
        QStringList matching;
        // Goes through take(), so calls that do not match are forgotten too. To check two
        // prefixes, take the whole list once and look through that.
        for (const QString& call : take())
            if (call.startsWith(prefix)) matching << call;
        return matching;
    }

    // By default a robot is connected that is neither the rover nor the Kest.
    int type = 8;
    QStringList calls;
    std::optional<QColor> light;
    RobotAutoAimDelegate* autoAimDelegate = nullptr;
};

// The compass as tests play it: permission, whether there is one, and readings on demand.
class FakeHeadingSource : public HeadingSource {
public:
    Authorization authorizationStatus() const override { return status; }
    // Only counted. The status stays as it was until the test calls answer(), which allows checks
    // while the question is still open.
    void requestWhenInUseAuthorization() override { ++requests; }
    bool headingAvailable() const override { return available; }
    void setHeadingOrientation(int value) override { orientation = value; }
    void startUpdatingHeading() override { updating = true; }
    void stopUpdatingHeading() override { updating = false; }

    void answer(Authorization answer) {
        // Stored before the delegate is told, so a delegate that reads authorizationStatus() in
        // response finds the new answer.
        status = answer;
        if (delegate()) delegate()->headingSourceDidChangeAuthorization();
    }
    void read(double heading) {
        // A reading is dropped without a delegate or while updates are off, so a test can show
        // that a stopped screen no longer gets headings.
        if (delegate() && updating) delegate()->headingSourceDidUpdateHeading(heading);
    }

    Authorization status = Authorization::Granted;
    bool available = true;
    bool updating = false;
    int orientation = 0;
    int requests = 0;
};

// A press or release of the left button, or a move with it held, given straight to the widget.
inline void sendMouse(QWidget& widget, QEvent::Type type, QPointF at) {
    // Follows Qt's rules for mouse events: a move has no button of its own but reports the left
    // one as held, and a release names the left button but no longer counts it as held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
    // sendEvent() delivers at once and does not take ownership, so the event can live on the stack
    // and its direct effects are done on return.
    QCoreApplication::sendEvent(&widget, &event);
}

}  // namespace kuldar::test
