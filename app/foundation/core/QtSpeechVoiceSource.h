#pragma once

#include "app/foundation/core/SpeechVoice.h"

namespace kuldar {

// The voices of the system's default speech engine, in every language it speaks.
class QtSpeechVoiceSource : public SpeechVoiceSource {
public:
    QList<SpeechVoice> voices() const override;
    QLocale currentLanguage() const override { return QLocale::system(); }
};

}  // namespace kuldar
