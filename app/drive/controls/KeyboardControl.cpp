/*
 * Turns key presses into repeated roll, aim and speed requests to the delegate, and lights the
 * caps of the held keys. pressesBegan() and pressesEnded() map each press to a key, then update
 * the shared state: the held letter vectors, the heading, the speed and the modifier flags. Three
 * timers carry that state on; their tick functions read heading and speed from the members, so a
 * new heading goes out at the next tick without restarting a timer. Rolling and aiming share one
 * heading.
 */
#include "app/drive/controls/KeyboardControl.h"

#include "app/drive/controls/ArrowView.h"
#include "app/drive/controls/CentredRect.h"
#include "app/drive/controls/JoystickPadColor.h"
#include "app/drive/controls/KeyboardControlDelegate.h"
#include "app/drive/controls/KeyboardHeading.h"
#include "app/drive/controls/KeyboardLabel.h"
#include "app/drive/controls/RoundedShapeView.h"
#include "app/platform/NotificationCenter.h"
#include "app/robot/RobotNotifications.h"

#include <algorithm>
#include <numbers>
#include <utility>

namespace kuldar {

KeyboardControl::KeyboardControl(QWidget* parent)
    : QWidget(parent),
      backgroundView_(new RoundedShapeView(this)),
      w_(new KeyboardLabel(QStringLiteral("W"), this)),
      a_(new KeyboardLabel(QStringLiteral("A"), this)),
      s_(new KeyboardLabel(QStringLiteral("S"), this)),
      d_(new KeyboardLabel(QStringLiteral("D"), this)),
      leftLabel_(new KeyboardLabel({}, this)),
      rightLabel_(new KeyboardLabel({}, this)),
      upLabel_(new KeyboardLabel({}, this)),
      downLabel_(new KeyboardLabel({}, this)),
      upArrow_(new ArrowView(this)),
      leftArrow_(new ArrowView(this)),
      downArrow_(new ArrowView(this)),
      rightArrow_(new ArrowView(this)),
      isRover_([] { return false; })
{
    // Remembered before any key is lit, because light() needs the unlit colour to put back at the
    // release.
    arrowColor_ = upArrow_->color();
    backgroundView_->setOval(true);
    backgroundView_->setFill(&joystickPadColor);
    headingValues_.reserve(2);
    for (KeyboardLabel* letter : {w_, a_, s_, d_}) letter->setHasShadow(true);
    // One arrow picture, drawn pointing up, turned to each key's direction.
    leftArrow_->setRotation(3 * std::numbers::pi / 2);
    downArrow_->setRotation(std::numbers::pi);
    downLabel_->setRotation(std::numbers::pi);
    rightArrow_->setRotation(std::numbers::pi / 2);
    // Needs the turn keys to exist and isRover_ to be callable; the initialiser list has seen to
    // both.
    robotChanged();
    NotificationCenter::defaultCenter().addObserver(RobotManagerRobotChangedNotification, this,
                                                    [this](const Notification&) { robotChanged(); });
    layoutKeys();
}

KeyboardControl::~KeyboardControl() = default;

void KeyboardControl::setRoverQuery(std::function<bool()> isRover)
{
    isRover_ = std::move(isRover);
    // The new query may answer differently, so the turn keys are shown or hidden again at once.
    robotChanged();
}

bool KeyboardControl::isRover() const { return isRover_(); }

void KeyboardControl::setupWithHeading(double heading, double speed)
{
    // On the rover the heading given is ignored and the present one stays; the speed is taken
    // either way.
    if (!isRover()) keyboardHeading_ = heading;
    keyboardSpeed_ = speed;
}

KeyboardControl::Key KeyboardControl::keyOf(const KeyPress& press)
{
    // Letters are matched by their character, the arrows by their Qt key code and the modifiers by
    // their usage, tried in that order; the first match wins.
    const QString& characters = press.charactersIgnoringModifiers;
    if (characters == u"w") return Key::W;
    if (characters == u"d") return Key::D;
    if (characters == u"s") return Key::S;
    if (characters == u"a") return Key::A;
    switch (press.key) {
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    default: break;
    }
    // Qt has one key code for both shift keys and one for both control keys, so only the usage
    // tells left from right.
    switch (press.usage) {
    case KeyPress::leftShiftUsage: return Key::LeftShift;
    case KeyPress::rightShiftUsage: return Key::RightShift;
    case KeyPress::leftControlUsage: return Key::LeftControl;
    case KeyPress::rightControlUsage: return Key::RightControl;
    default: return Key::None;
    }
}

QList<KeyboardControl::Key> KeyboardControl::keysOf(const QList<KeyPress>& presses, bool& handled)
{
    QList<Key> keys;
    for (const KeyPress& press : presses) {
        const Key key = keyOf(press);
        if (key == Key::None) continue;
        // Set before the repeat check, so that the repeat of a known key still counts as handled
        // although it is left out of the list.
        handled = true;
        // A repeat comes while its key is held and its timer runs; X11 pairs each with a
        // release, which must not end the key either.
        if (!press.isAutoRepeat) keys.append(key);
    }
    return keys;
}

// Unit vectors with x to the right and y ahead, ready for adding up in KeyboardHeading; a key that
// is not a letter gives the zero vector.
QPointF KeyboardControl::driveVector(Key key)
{
    switch (key) {
    case Key::W: return {0, 1};
    case Key::D: return {1, 0};
    case Key::S: return {0, -1};
    case Key::A: return {-1, 0};
    default: return {};
    }
}

void KeyboardControl::setModifier(Key key, bool down)
{
    switch (key) {
    case Key::LeftShift: leftShiftDown_ = down; break;
    case Key::RightShift: rightShiftDown_ = down; break;
    case Key::LeftControl: leftControlDown_ = down; break;
    case Key::RightControl: rightControlDown_ = down; break;
    default: return;
    }
    // Each side has its own flag, so releasing one shift while the other is still down leaves the
    // boost on; control works the same way.
    isBoosted_ = leftShiftDown_ || rightShiftDown_;
    isSlowed_ = leftControlDown_ || rightControlDown_;
}

KeyboardLabel* KeyboardControl::capOf(Key key) const
{
    switch (key) {
    case Key::W: return w_;
    case Key::A: return a_;
    case Key::S: return s_;
    case Key::D: return d_;
    case Key::Left: return leftLabel_;
    case Key::Right: return rightLabel_;
    case Key::Up: return upLabel_;
    case Key::Down: return downLabel_;
    default: return nullptr;
    }
}

ArrowView* KeyboardControl::arrowOf(Key key) const
{
    switch (key) {
    case Key::Left: return leftArrow_;
    case Key::Right: return rightArrow_;
    case Key::Up: return upArrow_;
    case Key::Down: return downArrow_;
    default: return nullptr;
    }
}

// A letter has a cap but no arrow and a modifier has neither, so both lookups may come back null.
void KeyboardControl::light(Key key, bool lit)
{
    if (KeyboardLabel* cap = capOf(key)) cap->setLit(lit);
    if (ArrowView* arrow = arrowOf(key)) arrow->setColor(lit ? QColor(Qt::white) : arrowColor_);
}

bool KeyboardControl::pressesBegan(const QList<KeyPress>& presses)
{
    const bool rover = isRover();
    bool handled = false;
    bool drive = false;
    bool aim = false;
    bool speed = false;
    QPointF vector;
    int direction = 0;
    for (const Key key : keysOf(presses, handled)) {
        light(key, true);
        switch (key) {
        case Key::W: case Key::D: case Key::S: case Key::A:
            vector = driveVector(key);
            drive = true;
            break;
        case Key::Left: case Key::Right:
            // On the rover these keys still count as handled but start no aiming.
            if (!rover) {
                direction = key == Key::Left ? KeyboardHeading::aimLeft : KeyboardHeading::aimRight;
                aim = true;
            }
            break;
        case Key::Up: case Key::Down:
            direction = key == Key::Up ? KeyboardHeading::speedUp : KeyboardHeading::speedDown;
            speed = true;
            break;
        default:
            setModifier(key, true);
            break;
        }
    }
    // One call starts at most one kind of request: letters go before turning, and turning before
    // speed.
    if (drive) {
        headingValues_.append(vector);
        // With w held, pressing d adds (1, 0) to (0, 1); the sum (1, 1) gives a heading of 45
        // degrees.
        keyboardHeading_ = KeyboardHeading::combinedHeading(headingValues_);
        if (!driveTimer_.isRunning()) {
            driveTimer_.start(driveInterval, [this] { driveTimerFired(); });
            // The first request goes out with the press instead of one interval later. A further
            // letter finds the timer running, and its heading waits for the next tick.
            driveTimerFired();
        }
    } else if (aim) {
        if (!aimTimer_.isRunning()) {
            // The direction is captured by value, so it stays the same until this timer is stopped
            // and started again.
            aimTimer_.start(aimInterval, [this, direction] { aimTimerFired(direction); });
            aimTimerFired(direction);
        }
    } else if (speed) {
        if (!speedTimer_.isRunning()) {
            speedTimer_.start(speedInterval, [this, direction] { speedTimerFired(direction); });
            speedTimerFired(direction);
        }
    }
    return handled;
}

bool KeyboardControl::pressesEnded(const QList<KeyPress>& presses)
{
    bool handled = false;
    bool drive = false;
    bool aim = false;
    bool speed = false;
    for (const Key key : keysOf(presses, handled)) {
        light(key, false);
        switch (key) {
        case Key::W: case Key::D: case Key::S: case Key::A:
            removeVectorFromActiveDriveHeadings(driveVector(key));
            drive = true;
            break;
        case Key::Left: case Key::Right: aim = true; break;
        case Key::Up: case Key::Down: speed = true; break;
        default: setModifier(key, false); break;
        }
    }
    if (drive) {
        // The keys still held decide the new heading: after w and d, releasing w leaves (1, 0), so
        // the robot turns to 90 degrees at the next tick.
        if (!headingValues_.isEmpty()) {
            keyboardHeading_ = KeyboardHeading::combinedHeading(headingValues_);
        } else {
            // The heading is not recalculated for an empty list, so the stop is reported with the
            // last one driven.
            stopRolling();
        }
    }
    // stopAiming() would set the heading to 0, which must not happen on the rover, where these
    // keys do not aim.
    if (aim && !isRover()) stopAiming();
    if (speed) stopSpeeding();
    return handled;
}

// Removes every equal vector, so one release also clears a letter that was entered twice. The
// exact comparison is enough because driveVector() gives only whole numbers.
void KeyboardControl::removeVectorFromActiveDriveHeadings(QPointF vector)
{
    headingValues_.removeIf([vector](QPointF held) { return held.x() == vector.x() && held.y() == vector.y(); });
}

void KeyboardControl::driveTimerFired()
{
    if (delegate_ != nullptr) delegate_->keyboardRollWithHeading(keyboardHeading_);
}

void KeyboardControl::aimTimerFired(int direction)
{
    // The step comes before the report, so the delegate hears the new heading even at the first
    // tick.
    keyboardHeading_ = KeyboardHeading::aimStep(keyboardHeading_, direction);
    if (delegate_ != nullptr) delegate_->keyboardAimWithHeading(keyboardHeading_);
}

void KeyboardControl::speedTimerFired(int direction)
{
    // From 0 the speed needs about twenty ticks, nearly three seconds, to reach 1.
    keyboardSpeed_ = KeyboardHeading::speedStep(keyboardSpeed_, direction);
    if (delegate_ != nullptr) delegate_->keyboardSpeedWithSpeed(keyboardSpeed_);
}

void KeyboardControl::stopRolling()
{
    // Stopped before the delegate is told, so isRolling() already answers false during the call.
    driveTimer_.stop();
    if (delegate_ != nullptr) delegate_->keyboardStopRollingWithHeading(keyboardHeading_);
}

void KeyboardControl::stopAiming()
{
    aimTimer_.stop();
    // Cleared before the report, which therefore carries 0; the next aiming starts from straight
    // ahead unless the heading is set in between.
    keyboardHeading_ = 0;
    if (delegate_ != nullptr) delegate_->keyboardStopAimingWithHeading(keyboardHeading_);
}

// Sends no report, as the delegate has no call for the end of a speed change. The speed falls back
// to 0, where the next step starts unless setupWithHeading() gives another.
void KeyboardControl::stopSpeeding()
{
    speedTimer_.stop();
    keyboardSpeed_ = 0;
}

void KeyboardControl::stop()
{
    // The screen stops hearing the keys: none shows held any more.
    for (const Key key : {Key::W, Key::A, Key::S, Key::D, Key::Left, Key::Right, Key::Up, Key::Down}) light(key, false);
    if (!driveTimer_.isRunning()) return;
    // Rolling ends first, so its report still carries the driven heading before stopAiming() sets
    // it to 0.
    stopRolling();
    stopAiming();
    stopSpeeding();
}

void KeyboardControl::robotChanged()
{
    const bool shown = !isRover();
    // The arrows are children of the control, not of their caps, so hiding a cap would leave its
    // arrow showing; both are listed.
    for (QWidget* turnKey : std::initializer_list<QWidget*>{leftLabel_, rightLabel_, leftArrow_, rightArrow_}) {
        turnKey->setVisible(shown);
    }
}

void KeyboardControl::resizeEvent(QResizeEvent*) { layoutKeys(); }

// Two clusters of caps in the oval: the letters left of the middle, the arrows right of it,
// each a key above a row of three.
void KeyboardControl::layoutKeys()
{
    backgroundView_->setGeometry(rect());
    // The tighter of the two limits sets the cap size. At 320 by 150 they are 45 and 35.2, so caps
    // are 35.2 wide with gaps of 5.28; the clusters span about 35 to 151 and 169 to 285 and do not
    // touch.
    const double side = std::min(height() * 0.3, width() * 0.11);
    const double gap = side * 0.15;
    const double top = height() / 2.0 - gap / 2 - side;
    const double bottom = height() / 2.0 + gap / 2;
    const auto cluster = [&](double middle, QWidget* upper, QWidget* left, QWidget* lower, QWidget* right) {
        const auto place = [side](QWidget* cap, double x, double y) { cap->setGeometry(QRectF(x, y, side, side).toRect()); };
        place(upper, middle - side / 2, top);
        place(left, middle - side * 1.5 - gap, bottom);
        place(lower, middle - side / 2, bottom);
        place(right, middle + side / 2 + gap, bottom);
    };
    cluster(width() * 0.29, w_, a_, s_, d_);
    cluster(width() * 0.71, upLabel_, leftLabel_, downLabel_, rightLabel_);
    const std::pair<ArrowView*, KeyboardLabel*> arrows[] = {
        {upArrow_, upLabel_}, {leftArrow_, leftLabel_}, {downArrow_, downLabel_}, {rightArrow_, rightLabel_}};
    for (const auto& [arrow, cap] : arrows) {
        // Centred on the cap's geometry as rounded to whole pixels, so the caps must be placed
        // first.
        arrow->setGeometry(centredRect(QRectF(cap->geometry()).center(), QSizeF(side, side) * 0.5));
        // Arrow and cap are overlapping siblings, so the stacking order decides which is seen.
        arrow->raise();
    }
}

}  // namespace kuldar
