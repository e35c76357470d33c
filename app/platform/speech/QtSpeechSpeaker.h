/*
 * Speaks text by passing calls directly to one owned QTextToSpeech object and reporting its state
 * to a listener. The signals are connected in the constructor, so a listener hears only what
 * happens after it is set.
 */
#pragma once

#include "app/platform/SpeechEngine.h"

#include <QTextToSpeech>

namespace kuldar {

// A speaker over QtTextToSpeech's default engine.
class QtSpeechSpeaker : public SpeechEngineSpeaker {
public:
    QtSpeechSpeaker();
    ~QtSpeechSpeaker() override;

    void setListener(Listener listener) override { listener_ = std::move(listener); }
    QString engineName() const override { return speech_.engine(); }
    QLocale locale() const override { return speech_.locale(); }
    void setLocale(const QLocale& locale) override { speech_.setLocale(locale); }
    QList<QLocale> availableLocales() const override { return speech_.availableLocales(); }
    QList<SpeechEngineVoice> availableVoices() const override;
    void setVoice(const QString& name) override;
    void setVolume(double volume) override { speech_.setVolume(volume); }
    void say(const QString& text) override { speech_.say(text); }
    // Immediate cuts the speech off at once instead of waiting for the end of a word or sentence.
    void stop() override { speech_.stop(QTextToSpeech::BoundaryHint::Immediate); }
    void pause() override { speech_.pause(QTextToSpeech::BoundaryHint::Immediate); }
    void resume() override { speech_.resume(); }

private:
    void stateChanged(QTextToSpeech::State state);

    QTextToSpeech speech_;
    // Destroyed before speech_, being declared after it; that is why the destructor disconnects
    // the signals first.
    Listener listener_;
};

}  // namespace kuldar
