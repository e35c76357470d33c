/*
 * Paints a switch on top of QAbstractButton, whose checked state is the on state and which handles
 * the mouse and the keys. Painting reads the state, tint and dark mode afresh each time, so
 * whatever changes one of them needs only to cause a repaint.
 */
#include "app/ui/kit/inputs/Switch.h"

#include "app/ui/kit/views/ViewTraits.h"

#include <QPainter>
#include <QPainterPath>

namespace kuldar {

namespace {
const QColor platformGreen(52, 199, 89);
// The platform's off tracks: a grey, twice as strong on dark backgrounds.
const QColor lightOffTrack(120, 120, 128, 41);
const QColor darkOffTrack(120, 120, 128, 82);
constexpr double knobInset = 2;
}  // namespace

Switch::Switch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // Connected to clicked because setChecked emits toggled but not clicked, which keeps setOn
    // silent.
    connect(this, &QAbstractButton::clicked, this, &Switch::valueChanged);
}

bool Switch::event(QEvent* event) {
    // The off track's colour depends on dark mode, so a trait change repaints; the base class
    // still gets the event.
    if (ViewTraits::isTraitChange(event)) update();
    return QAbstractButton::event(event);
}

QColor Switch::onTintColor() const { return onTintColor_.value_or(platformGreen); }

void Switch::setOnTintColor(std::optional<QColor> color) {
    onTintColor_ = std::move(color);
    update();
}

// The whole track answers, not only the drawn pixels.
bool Switch::hitButton(const QPoint& position) const { return rect().contains(position); }

void Switch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(0.5);
    // A layout may give the widget more room than the track, which is then centred: at width 71 it
    // starts at 10.
    const QRectF track = QRectF(0, 0, trackWidth, trackHeight).translated((width() - trackWidth) / 2.0, (height() - trackHeight) / 2.0);
    const double radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isOn() ? onTintColor() : ViewTraits::isDark(this) ? darkOffTrack : lightOffTrack);
    painter.drawRoundedRect(track, radius, radius);

    const double knob = track.height() - 2 * knobInset;
    // The knob is 31 - 2 * 2 = 27 wide, so at the hinted size it starts at 2 when off and at 51 -
    // 2 - 27 = 22 when on.
    const double x = isOn() ? track.right() - knobInset - knob : track.left() + knobInset;
    const QRectF knobRect(x, track.top() + knobInset, knob, knob);
    // The shadow goes first, so the knob covers all but its lower edge.
    painter.setBrush(QColor(0, 0, 0, 30));
    painter.drawEllipse(knobRect.translated(0, 1.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knobRect);
}

}  // namespace kuldar
