#pragma once

#include <QString>

#include <functional>

namespace kuldar {

// A player of one audio file at a time (QtAudioClipPlayer; tests use their own). Main thread
// only.
class AudioClipPlayer {
public:
    // True when the file played to its end, false when it could not be played.
    using Finished = std::function<void(bool playedToEnd)>;

    virtual ~AudioClipPlayer() = default;

    // Replaces whatever the player holds with the file and plays it. `finished` runs at most
    // once, later, on the main thread; a file paused or replaced before its end never calls it.
    virtual void play(const QString& file, Finished finished) = 0;
    virtual void pause() = 0;
    virtual bool isPlaying() const = 0;
};

}  // namespace kuldar
