/*
 * Plays sound effects, speech and robot sounds, and answers effect and speech requests through
 * completions. Effects and speech exclude each other: a new request is either refused while one is
 * running or calls stopPlaying() first. Robot sounds have a player of their own and neither wait
 * for the others nor stop them. A speech completion is held in a member under an utterance number,
 * so that a late report from the synthesizer cannot answer a newer request.
 */
#include "app/program/runtime/CanvasAudioPlayer.h"

#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/program/runtime/QtAudioClipPlayer.h"
#include "app/program/runtime/QtSpeechSynthesizer.h"
#include "app/foundation/core/SpeechVoiceHelper.h"
#include "app/platform/ResourceBundle.h"
#include "link/platform/MainQueue.h"

#include <QLoggingCategory>

#include <utility>

namespace kuldar {

namespace {

Q_LOGGING_CATEGORY(audioLog, "kuldar.program.audio")

const QString kSoundType = QStringLiteral("mp3");
const QString kSoundFolder = QStringLiteral("sounds");

// Callers may pass an empty completion, and calling an empty std::function would throw.
void complete(const CanvasAudioPlayer::Completion& completion, const std::optional<Error>& error)
{
    if (completion) completion(error);
}

}  // namespace

CanvasAudioPlayer& CanvasAudioPlayer::sharedInstance()
{
    // Lives as long as the process: programs may ask for sounds until the very end.
    static auto* const player = new CanvasAudioPlayer(
        std::make_unique<QtAudioClipPlayer>(), std::make_unique<QtAudioClipPlayer>(), std::make_unique<QtSpeechSynthesizer>());
    return *player;
}

CanvasAudioPlayer::CanvasAudioPlayer(std::unique_ptr<AudioClipPlayer> soundEffectPlayer,
                                     std::unique_ptr<AudioClipPlayer> robotSoundPlayer,
                                     std::unique_ptr<SpeechSynthesizer> speechSynthesizer)
    : soundEffectPlayer_(std::move(soundEffectPlayer)),
      robotSoundPlayer_(std::move(robotSoundPlayer)),
      speechSynthesizer_(std::move(speechSynthesizer))
{
}

CanvasAudioPlayer::~CanvasAudioPlayer() = default;

bool CanvasAudioPlayer::isPlaying() const
{
    // The robot's player is left out, so a robot sound never causes an effect or speech to be
    // refused.
    return soundEffectPlayer_->isPlaying() || speechSynthesizer_->isSpeaking();
}

// The speech's completion is taken before the synthesizer stops, so that however the
// synthesizer reports the stop, the completion hears it once; it runs a turn later, as a report
// of the synthesizer would, after the request that stopped it has begun.
void CanvasAudioPlayer::stopPlaying()
{
    soundEffectPlayer_->pause();
    // Zero stands for no utterance. A report the synthesizer makes during or after the stop
    // carries the old number, and speechEnded() drops it.
    speakingUtterance_ = 0;
    const Completion cutOff = std::exchange(speakCompletionBlock_, {});
    speechSynthesizer_->stop();
    // The posted call captures the completion alone, not this player, so it does not depend on the
    // player still being there.
    if (cutOff) MainQueue::shared().post([cutOff] { cutOff(cancelledError()); });
}

void CanvasAudioPlayer::playSoundEffect(const QString& name, bool interrupt, const Completion& completion)
{
    if (!interrupt && isPlaying()) {
        complete(completion, cancelledError());
        return;
    }
    // Stopping comes before the file lookup, so a request with an unknown name still silences what
    // was playing.
    stopPlaying();
    const QString file = soundFile(name);
    if (file.isEmpty()) {
        complete(completion, notFoundError(name));
        return;
    }
    // A sound that could not be played is answered as cancelled, so that no caller waits for it.
    soundEffectPlayer_->play(file, [completion](bool playedToEnd) {
        complete(completion, playedToEnd ? std::nullopt : std::optional<Error>(cancelledError()));
    });
}

void CanvasAudioPlayer::speakText(const QString& text, bool interrupt, const Completion& completion)
{
    // Empty text is refused before anything is stopped, so even an interrupting request with no
    // text leaves the current sound running.
    if ((!interrupt && isPlaying()) || text.isEmpty()) {
        complete(completion, cancelledError());
        return;
    }
    stopPlaying();
    if (!speechSynthesizer_->canSpeak()) {
        // The warning is logged once per player, while each request still gets the error.
        if (!std::exchange(toldNoVoice_, true)) qCWarning(audioLog, "No speech engine is installed: programs cannot speak.");
        complete(completion, noVoiceError());
        return;
    }
    const auto voice = voiceFor(speechSynthesizer_->voices(), SpeechVoiceHelper::isAvailable(),
                                SpeechVoiceHelper::currentSpeechVoiceIdentifier(), QLocale());
    // The number and the completion are stored before speak() is called, so that a synthesizer
    // reporting from within that call already finds them.
    const std::uint64_t utterance = ++utterance_;
    speakingUtterance_ = utterance;
    speakCompletionBlock_ = completion;
    speechSynthesizer_->speak(text, voice, [this, utterance](bool spokenToEnd) { speechEnded(utterance, spokenToEnd); });
}

void CanvasAudioPlayer::speechEnded(std::uint64_t utterance, bool spokenToEnd)
{
    // If utterance 7 is stopped and 8 begins, a late report for 7 is ignored here; otherwise it
    // would run the completion of 8 while 8 is still speaking.
    if (utterance != speakingUtterance_) return;
    speakingUtterance_ = 0;
    // The member is emptied before the completion runs, so a completion may call speakText() again
    // without its new completion being lost.
    complete(std::exchange(speakCompletionBlock_, {}), spokenToEnd ? std::nullopt : std::optional<Error>(cancelledError()));
}

void CanvasAudioPlayer::playRobotSound(const QString& name)
{
    // The previous robot sound stops even when the new name has no file. No completion is passed
    // on, so nobody is told how a robot sound ended.
    stopRobotSound();
    const QString file = soundFile(name);
    if (!file.isEmpty()) robotSoundPlayer_->play(file, {});
}

void CanvasAudioPlayer::stopRobotSound() { robotSoundPlayer_->pause(); }

Error CanvasAudioPlayer::cancelledError()
{
    return Error(errorDomain, RequestCancelled, localized(QStringLiteral("Audio request was cancelled")));
}

Error CanvasAudioPlayer::notFoundError(const QString& name)
{
    return Error(errorDomain, SoundNotFound, localizedFormat(QStringLiteral("Sound named \"%@\" was not found."), {name}));
}

Error CanvasAudioPlayer::noVoiceError()
{
    return Error(errorDomain, NoVoice, localized(QStringLiteral("This computer has no voice to speak with.")));
}

// Names come from programs and the editor page: the bundle refuses one that climbs out of its
// folder.
QString CanvasAudioPlayer::soundFile(const QString& name)
{
    const auto bundle = ResourceBundle::nativeResourceBundle();
    if (name.isEmpty() || !bundle) return {};
    return bundle->pathForResource(name, kSoundType, kSoundFolder);
}

std::optional<SpeechVoice> CanvasAudioPlayer::voiceFor(const QList<SpeechVoice>& voices, bool choiceOffered,
                                                       const QString& chosenIdentifier, const QLocale& language)
{
    // The chosen voice counts only while a choice is offered and the voice is still in the list.
    // Otherwise a voice for the language is sought, then an English one: a French system with only
    // English voices speaks English, and with neither the result is none.
    if (choiceOffered && !chosenIdentifier.isEmpty()) {
        for (const SpeechVoice& voice : voices) {
            if (voice.identifier == chosenIdentifier) return voice;
        }
    }
    if (auto voice = SpeechVoiceHelper::voiceForLanguage(voices, language)) return voice;
    return SpeechVoiceHelper::voiceForLanguage(voices, QLocale(QLocale::English));
}

}  // namespace kuldar
