#pragma once

#include <QList>
#include <QLocale>
#include <QString>

#include <functional>
#include <memory>

namespace kuldar {

// Between the application's voices and the system's speech engine, which lives in a module of its
// own (kq_speech, loaded through SpeechModule the first time something speaks or lists voices) so
// that the speech libraries are not mapped at start. Abstract classes with inline members only:
// both sides compile this header, neither links the other. Change kSpeechEngineEntry's version
// with any change here.

// One voice of the engine, as the engine names it.
struct SpeechEngineVoice {
    QString name;
    QLocale locale;
};

// One speaker of the system's default engine. Main thread; the listener is called there.
class SpeechEngineSpeaker {
public:
    enum class State { Ready, Speaking, Paused, Error };
    struct Listener {
        std::function<void(State)> stateChanged;
        std::function<void()> failed;
    };

    virtual ~SpeechEngineSpeaker() = default;
    // Replaces the one before; none hears nothing.
    virtual void setListener(Listener listener) = 0;
    virtual QString engineName() const = 0;
    virtual QLocale locale() const = 0;
    virtual void setLocale(const QLocale& locale) = 0;
    virtual QList<QLocale> availableLocales() const = 0;
    // The voices of the language set.
    virtual QList<SpeechEngineVoice> availableVoices() const = 0;
    // The voice of the language set with that name; nothing when it has none.
    virtual void setVoice(const QString& name) = 0;
    virtual void setVolume(double volume) = 0;
    virtual void say(const QString& text) = 0;
    // At once, not at a word's end.
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;
    // Whether the system has an engine at all.
    virtual bool hasEngine() const = 0;
    virtual std::unique_ptr<SpeechEngineSpeaker> createSpeaker() = 0;
};

// The module's entry: the one speech engine of the process.
using SpeechEngineEntry = SpeechEngine*();
inline constexpr char kSpeechEngineModule[] = "kq_speech";
inline constexpr char kSpeechEngineEntry[] = "kq_speech_v1";

}  // namespace kuldar
