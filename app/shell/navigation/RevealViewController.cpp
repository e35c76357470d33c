/*
 * Scrubs through a muted movie with a slider: each change of its value is turned into seconds and
 * the player seeks there. The slider counts whole steps, sliderStepsPerSecond to a second, and
 * loading a movie leaves it disabled until the player is ready. Status changes are heard only
 * between viewWillAppear and viewWillDisappear, so viewWillAppear also checks the status itself to
 * catch a movie that became ready earlier.
 */
#include "app/shell/navigation/RevealViewController.h"

#include "app/shell/navigation/MediaRevealPlayer.h"
#include "app/platform/ResourceBundle.h"
#include "app/ui/kit/base/TrovColor.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace kuldar {

namespace {
constexpr int thumbSide = 30;
constexpr qreal thumbBorder = 2;
}  // namespace

RevealViewController::RevealViewController(RevealPlayer* player, QWidget* parent)
    : AppViewController(parent),
      slider_(new QSlider(Qt::Horizontal, this)),
      movieView_(new QWidget(this)),
      player_(player ? player : new MediaRevealPlayer(this)) {
    // A player passed in is owned by this screen from here on.
    player_->setParent(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(movieView_, 1);
    layout->addWidget(slider_);
    auto* movieLayout = new QVBoxLayout(movieView_);
    movieLayout->setContentsMargins(0, 0, 0, 0);
    connect(slider_, &QSlider::valueChanged, this, &RevealViewController::sliderChanged);
}

// Empty when the name, the bundle or the file is missing, which leaves the player without an item.
QUrl RevealViewController::movieURL() const {
    if (movieName_.isEmpty()) return {};
    const std::optional<ResourceBundle> bundle = ResourceBundle::nativeResourceBundle();
    if (!bundle) return {};
    const QString path = bundle->pathForResource(movieName_, QStringLiteral("mp4"));
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

void RevealViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    const QString blue = QColor(TrovColor::quevBlue()).name();
    const QString border = QColor(TrovColor::quevStudentLightBlue()).name();
    // The handle is 26px wide plus a 2px border on both sides, 30px in all. Its margin of -13px
    // lets it overhang the 4px groove evenly: 13 + 4 + 13 = 30.
    slider_->setStyleSheet(QStringLiteral("QSlider::groove:horizontal { height: 4px; background: %1; border-radius: 2px; }"
                                          "QSlider::sub-page:horizontal { background: %1; border-radius: 2px; }"
                                          "QSlider::handle:horizontal { background: white; border: %3px solid %2; width: %4px;"
                                          " height: %4px; margin: -%5px 0; border-radius: %6px; }")
                               .arg(blue, border)
                               .arg(thumbBorder)
                               .arg(thumbSide - 2 * thumbBorder)
                               .arg(thumbSide / 2 - 2)
                               .arg(thumbSide / 2));
    slider_->setMinimumHeight(thumbSide + 4);
    slider_->setMinimum(0);
    slider_->setValue(0);
    slider_->setEnabled(false);
    // The movie is muted: the player has no audio output at all.
    movieView_->layout()->addWidget(player_->view());
    player_->replaceCurrentItem(movieURL());
}

void RevealViewController::setMovieName(const QString& name) {
    if (name == movieName_) return;
    movieName_ = name;
    // Until the view is loaded the name is only stored; viewDidLoad hands the movie to the player.
    if (!isViewLoaded()) return;
    slider_->setEnabled(false);
    {
        // Without the blocker, going back to 0 would run sliderChanged and seek in the old movie.
        const QSignalBlocker quiet(slider_);
        slider_->setValue(0);
    }
    player_->replaceCurrentItem(movieURL());
    // Covers a player that is already ready here; off screen this is left to viewWillAppear.
    if (observing_ && player_->status() == RevealPlayer::Status::ReadyToPlay) enableSlider();
}

void RevealViewController::viewWillAppear(bool animated) {
    AppViewController::viewWillAppear(animated);
    if (player_->status() == RevealPlayer::Status::ReadyToPlay) enableSlider();
    if (!observing_) {
        connect(player_, &RevealPlayer::statusChanged, this, &RevealViewController::playerStatusChanged);
        observing_ = true;
    }
}

void RevealViewController::viewWillDisappear(bool animated) {
    if (observing_) {
        disconnect(player_, &RevealPlayer::statusChanged, this, &RevealViewController::playerStatusChanged);
        observing_ = false;
    }
    AppViewController::viewWillDisappear(animated);
}

void RevealViewController::playerStatusChanged() {
    if (player_->status() == RevealPlayer::Status::ReadyToPlay) enableSlider();
}

void RevealViewController::enableSlider() {
    // A 2.5 second movie gets 2.5 * sliderStepsPerSecond steps, rounded to the nearest whole one.
    slider_->setMaximum(static_cast<int>(std::lround(player_->durationSeconds() * sliderStepsPerSecond)));
    slider_->setEnabled(true);
}

double RevealViewController::sliderValue() const { return double(slider_->value()) / sliderStepsPerSecond; }

double RevealViewController::sliderMaximum() const { return double(slider_->maximum()) / sliderStepsPerSecond; }

void RevealViewController::setSliderValue(double seconds) {
    // QSlider clamps the value to its range, and the player seeks only if the value really
    // changes.
    slider_->setValue(static_cast<int>(std::lround(seconds * sliderStepsPerSecond)));
}

void RevealViewController::sliderChanged() {
    player_->setRate(0);
    player_->seek(sliderValue(), seekTolerance);
}

QImage RevealViewController::createBorderedCircleImage(qreal scale) {
    // At scale 2 this is 60 x 60 pixels, still drawn in 30 x 30 coordinates because of the device
    // pixel ratio.
    QImage image(QSize(thumbSide, thumbSide) * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(TrovColor::quevStudentLightBlue()), thumbBorder));
    painter.setBrush(Qt::white);
    // The pen is centred on the outline, so an inset of 1 keeps the 2 wide border within 0 to 30.
    const qreal inset = thumbBorder / 2;
    painter.drawEllipse(QRectF(inset, inset, thumbSide - thumbBorder, thumbSide - thumbBorder));
    return image;
}

}  // namespace kuldar
