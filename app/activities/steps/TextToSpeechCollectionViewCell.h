#pragma once

#include "app/activities/steps/StepBaseCollectionViewCell.h"
#include "app/activities/steps/TextToSpeechCollectionViewCellDelegate.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

namespace kuldar {

class Button;

// A step's read-aloud controls: the speaker, play (pause while reading) and restart, which shows
// only once reading has begun. The steps screen drives both states.
class TextToSpeechCollectionViewCell : public StepBaseCollectionViewCell {
    Q_OBJECT
public:
    static inline const QString identifier = QStringLiteral("TextToSpeechCollectionViewCell");

    explicit TextToSpeechCollectionViewCell(QWidget* parent = nullptr);

    Button* speakerButton() const { return speakerButton_; }
    Button* playButton() const { return playButton_; }
    Button* restartButton() const { return restartButton_; }
    TextToSpeechCollectionViewCellDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(TextToSpeechCollectionViewCellDelegate* delegate) { delegate_.set(delegate); }

    virtual void updateImageForPlayButton(bool playing);
    virtual void hideRestartButton(bool hidden);
    virtual void tappedAtPlayButton();
    virtual void tappedAtRestartButton();

private:
    Button* speakerButton_;
    Button* playButton_;
    Button* restartButton_;
    WeakDelegate<TextToSpeechCollectionViewCellDelegate> delegate_;
};

}  // namespace kuldar
