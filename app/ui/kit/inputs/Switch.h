#pragma once

#include <QAbstractButton>
#include <QColor>

#include <optional>

namespace kuldar {

// An on/off switch: a rounded track, filled with the on tint while on, and a white knob at the
// end of the state. A tap (or the space key) flips it and emits valueChanged; setOn changes it
// without that signal. Disabled, it is drawn at half strength and ignores taps.
class Switch : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int trackWidth = 51;
    static constexpr int trackHeight = 31;

    explicit Switch(QWidget* parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on) { setChecked(on); }
    // The track's colour while on; none: the platform's green.
    QColor onTintColor() const;
    void setOnTintColor(std::optional<QColor> color);

    QSize sizeHint() const override { return {trackWidth, trackHeight}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The user flipped the switch; read isOn() for the new state.
    void valueChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    std::optional<QColor> onTintColor_;
};

}  // namespace kuldar
