#pragma once

#include "app/platform/Error.h"
#include "app/program/runtime/AudioClipPlayer.h"
#include "app/program/runtime/SpeechSynthesizer.h"
#include "app/robot/wrapper/RobotSoundPlayer.h"

#include <QLocale>

#include <functional>
#include <memory>
#include <optional>

namespace kuldar {

// Plays audio on the computer for the programming canvases: sound effects and speech that
// programs and the editor page ask for, and the sounds of the robots that cannot play their own.
// Sound effects and speech share one notion of what is playing and interrupt each other; robot
// sounds have a player of their own and never meet them. Sounds are the "mp3" files of the
// resource bundle's "sounds" folder, named without the extension. Main thread only.
class CanvasAudioPlayer : public RobotSoundPlayer {
public:
    static inline const QString errorDomain = QStringLiteral("CanvasAudioPlayer");
    enum ErrorCode : int {
        SoundNotFound = 40000,
        RequestCancelled = 40001,
        NoVoice = 40002,
    };
    // Called with no error when the sound or the utterance has played to its end.
    using Completion = std::function<void(const std::optional<Error>&)>;

    // The one player, made on first use with the system's media players and voice; it lives for
    // the process. The start-up makes it early.
    static CanvasAudioPlayer& sharedInstance();

    CanvasAudioPlayer(std::unique_ptr<AudioClipPlayer> soundEffectPlayer, std::unique_ptr<AudioClipPlayer> robotSoundPlayer,
                      std::unique_ptr<SpeechSynthesizer> speechSynthesizer);
    ~CanvasAudioPlayer() override;
    CanvasAudioPlayer(const CanvasAudioPlayer&) = delete;
    CanvasAudioPlayer& operator=(const CanvasAudioPlayer&) = delete;

    // A sound effect or speech is under way.
    bool isPlaying() const;
    // Stops the sound effect and the speech at once; the speech's completion hears 40001 on the
    // next main-queue turn, the sound effect's is never called.
    void stopPlaying();
    // Unless interrupting, a request while something plays answers 40001 at once. Otherwise
    // what plays stops, and a missing sound answers 40000.
    void playSoundEffect(const QString& name, bool interrupt, const Completion& completion = {});
    // As playSoundEffect; an empty text answers 40001 at once. When the system has no voice at
    // all, every request answers 40002 at once, so the program hears that nothing was said.
    void speakText(const QString& text, bool interrupt, const Completion& completion = {});

    // RobotSoundPlayer: a missing sound plays nothing.
    void playRobotSound(const QString& name) override;
    void stopRobotSound() override;

    static Error cancelledError();
    static Error notFoundError(const QString& name);
    static Error noVoiceError();
    // The file of a sound, empty when the bundle has none of that name.
    static QString soundFile(const QString& name);
    // The voice to speak in: the one chosen in the settings when the choice is offered, else one
    // of the language, else an English one; none leaves the engine's own.
    static std::optional<SpeechVoice> voiceFor(const QList<SpeechVoice>& voices, bool choiceOffered,
                                               const QString& chosenIdentifier, const QLocale& language);

private:
    void speechEnded(std::uint64_t utterance, bool spokenToEnd);

    std::unique_ptr<AudioClipPlayer> soundEffectPlayer_;
    std::unique_ptr<AudioClipPlayer> robotSoundPlayer_;
    std::unique_ptr<SpeechSynthesizer> speechSynthesizer_;
    // The completion of the utterance being spoken, and that utterance's number: a report of an
    // earlier utterance, arriving late, reaches no one.
    Completion speakCompletionBlock_;
    std::uint64_t utterance_ = 0;
    std::uint64_t speakingUtterance_ = 0;
    bool toldNoVoice_ = false;
};

}  // namespace kuldar
