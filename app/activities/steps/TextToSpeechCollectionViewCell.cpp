/*
 * Builds a row of three icon buttons and passes taps on play and restart to the delegate. The cell
 * keeps no playing state of its own: a tap changes no icon here, and whoever drives the reading
 * calls updateImageForPlayButton and hideRestartButton to show the new state.
 */
#include "app/activities/steps/TextToSpeechCollectionViewCell.h"

#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"

#include <QBoxLayout>

namespace kuldar {

namespace {

// The buttons carry an icon and no text, so the accessible name is what a screen reader has to
// announce. The parent owns the button.
Button* controlButton(const Image& image, const QString& spokenName, QWidget* parent) {
    auto* button = new Button(parent);
    button->setImage(image);
    button->setTintColor(QColor(TrovColor::quevBlue()));
    button->setFixedSize(36, 36);
    button->setAccessibleName(spokenName);
    return button;
}

}  // namespace

TextToSpeechCollectionViewCell::TextToSpeechCollectionViewCell(QWidget* parent)
    : StepBaseCollectionViewCell(parent),
      speakerButton_(controlButton(ImageColor::templateImage(ImageColor::bundledImageNamed(QStringLiteral("icon-speaker"))),
                                   Macros::trovString(QStringLiteral("Read Aloud")), backgroundCardView())),
      playButton_(controlButton(Image(), Macros::trovString(QStringLiteral("Play")), backgroundCardView())),
      restartButton_(controlButton(ImageColor::templateImage(ImageColor::bundledImageNamed(QStringLiteral("iconRefresh"))),
                                   Macros::trovString(QStringLiteral("Start Again")), backgroundCardView())) {
    // The play button was created with an empty image and gets its first icon here. Both calls are
    // virtual, but inside a constructor they run this class's versions, not a subclass's override.
    updateImageForPlayButton(false);
    hideRestartButton(true);
    auto* row = new QHBoxLayout;
    row->addWidget(speakerButton_);
    row->addWidget(playButton_);
    row->addWidget(restartButton_);
    row->addStretch(1);
    cardLayout()->addLayout(row);
    // The lambdas call the virtual methods at the time of the tap, so a subclass's override is
    // honoured.
    connect(playButton_, &QAbstractButton::clicked, this, [this] { tappedAtPlayButton(); });
    connect(restartButton_, &QAbstractButton::clicked, this, [this] { tappedAtRestartButton(); });
}

void TextToSpeechCollectionViewCell::updateImageForPlayButton(bool playing) {
    if (!playing) {
        playButton_->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(QStringLiteral("play_small"))));
        return;
    }
    // Drawn in its own colours; without it the button stays as it was.
    const Image pause = ImageColor::bundledImageNamed(QStringLiteral("pause_button_vector"));
    if (!pause.isNull()) playButton_->setImage(pause.withRenderingMode(Image::RenderingMode::AlwaysOriginal));
}

// Restart is the last button before the stretch, so hiding it does not move the other two.
void TextToSpeechCollectionViewCell::hideRestartButton(bool hidden) { restartButton_->setHidden(hidden); }

void TextToSpeechCollectionViewCell::tappedAtPlayButton() {
    // Without a delegate the tap is dropped.
    if (TextToSpeechCollectionViewCellDelegate* target = delegate_.get()) target->didTapAtPlayButtonIn(this);
}

void TextToSpeechCollectionViewCell::tappedAtRestartButton() {
    if (TextToSpeechCollectionViewCellDelegate* target = delegate_.get()) target->didTapAtRestartButtonIn(this);
}

}  // namespace kuldar
