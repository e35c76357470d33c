#pragma once

#include "app/foundation/core/SpeechVoice.h"

#include <memory>
#include <optional>

namespace kuldar {

// The voice that reads texts aloud, kept in the standard user defaults.
class SpeechVoiceHelper {
public:
    // The name stored when the system has no voice of the user's language.
    static inline const QString fallbackVoiceName = QStringLiteral("Alex");

    // Keeps the user's voice; with none stored, or one of the eloquence voices, stores a voice the
    // settings offer (isOffered): the user's language's, else an English one (name, then
    // identifier).
    static void setDefaultSpeechVoice();
    static void setDefaultSpeechVoice(const SpeechVoiceSource& source);
    // The same, once, when the voice is first asked for: the speech engine and its voices load
    // only when something is to be read aloud or the voice shown, not at start.
    // `source` none: the system's voices.
    static void setDefaultSpeechVoiceWhenFirstAsked(std::shared_ptr<const SpeechVoiceSource> source = nullptr);
    // The voice of `language` among `voices`: one of the same language and region, else one of
    // the same language.
    static std::optional<SpeechVoice> voiceForLanguage(const QList<SpeechVoice>& voices, const QLocale& language);

    // Empty when nothing is stored; settle a default that waits for the first question.
    static QString currentSpeechVoiceName();
    static QString currentSpeechVoiceIdentifier();
    // Whether the settings offer a choice of voice.
    static bool isAvailable();
    // Whether the settings' voice picker lists the voice: one of a language the application's
    // activities are written in, and not of the two families whose voices read poorly (a whole
    // part of the identifier "eloquence" or "synthesis").
    static bool isOffered(const SpeechVoice& voice);
};

}  // namespace kuldar
