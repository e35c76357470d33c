#pragma once

#include "app/robot/screens/FindRobotColor.h"
#include "app/robot/screens/FindRobotSubView.h"

#include <QColor>
#include <QList>
#include <QPointer>

#include <chrono>
#include <optional>

class QLabel;

namespace kuldar {

// The LED-lights panel of robots without a matrix: the robot's main light cycles through the
// three colours (each lit 2.0 s, then 0.5 s dark; after the last a further 2.0 s dark) while the
// panel shows them as swatches with a marker under the lit one. Pausing lets the cycle end at its
// next step; continuing starts again at the first colour. The steps run on the main queue and do
// nothing once the panel is gone.
class FindRobotLedColorView : public FindRobotSubView {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds litTime{2000};
    static constexpr std::chrono::milliseconds darkTime{500};
    static constexpr int swatchCount = 3;
    static constexpr int swatchSize = 56;

    // Takes the first three colours (the layout has three swatches); lights the first at once.
    FindRobotLedColorView(RobotManager& robotManager, const QString& robotName, const QList<FindRobotColor>& colors,
                          QWidget* parent = nullptr);

    QWidget* colorStackView() const { return colorStackView_; }
    QList<QWidget*> swatches() const;
    QLabel* onBrightImageView() const { return onBrightImageView_; }
    // The swatch the marker stands under, -1 before the first.
    int indicatorIndex() const { return indicatorIndex_; }

    void togglePause() override;
    void showColor(int index);
    void turnLightsOff(int index);
    // The colour at the user's brightness, as the user's colour; nothing while halted, without a
    // colour or without user settings.
    void setRobotColor(const std::optional<QColor>& color);
    void moveIndicator(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeIndicator();
    void after(std::chrono::milliseconds delay, std::function<void()> step);

    QPointer<QWidget> colorStackView_;
    QPointer<QLabel> onBrightImageView_;
    QWidget* indicatorRow_ = nullptr;
    int indicatorIndex_ = -1;
};

}  // namespace kuldar
