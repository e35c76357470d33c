#pragma once

#include "app/robot/screens/RevealMovieScreen.h"
#include "app/shell/navigation/RevealPlayer.h"
#include "app/ui/screens/AppViewController.h"

#include <QImage>
#include <QPointer>
#include <QSlider>

namespace kuldar {

// A short movie of the resource bundle that the user scrubs with a slider instead of playing it:
// the slider's position is the movie's time. The robot-model screen embeds it and names the movie
// of the robot picked. The slider stays disabled until the movie is ready.
class RevealViewController : public AppViewController, public RevealMovieScreen {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("RevealViewController");
    // The slider counts in these steps of a second.
    static constexpr int sliderStepsPerSecond = 1000;
    static constexpr double seekTolerance = 0.05;

    // A player of our own (MediaRevealPlayer) when none is given; the screen owns it.
    explicit RevealViewController(RevealPlayer* player = nullptr, QWidget* parent = nullptr);

    const QString& movieName() const { return movieName_; }
    void setMovieName(const QString& name) override;
    // The bundle's "<movieName>.mp4", or none.
    QUrl movieURL() const;

    QSlider* slider() const { return slider_; }
    QWidget* movieView() const { return movieView_; }
    RevealPlayer* player() const { return player_; }
    // The slider's value and maximum in seconds.
    double sliderValue() const;
    double sliderMaximum() const;
    void setSliderValue(double seconds);

    void enableSlider();
    void sliderChanged();
    // The thumb: a 30 x 30 white circle with a 2-point border.
    static QImage createBorderedCircleImage(qreal scale = 1);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void playerStatusChanged();

    QString movieName_;
    QSlider* slider_;
    QWidget* movieView_;
    RevealPlayer* player_;
    bool observing_ = false;
};

}  // namespace kuldar
