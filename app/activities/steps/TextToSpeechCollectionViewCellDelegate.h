#pragma once

namespace kuldar {

class TextToSpeechCollectionViewCell;

// What the read-aloud controls of a step report to the steps screen.
class TextToSpeechCollectionViewCellDelegate {
public:
    virtual ~TextToSpeechCollectionViewCellDelegate() = default;
    virtual void didTapAtPlayButtonIn(TextToSpeechCollectionViewCell* cell) = 0;
    virtual void didTapAtRestartButtonIn(TextToSpeechCollectionViewCell* cell) = 0;
};

}  // namespace kuldar
