#pragma once

#include <QLocale>
#include <QList>
#include <QString>

namespace kuldar {

// One voice of the speech synthesiser. The synthesiser gives its voices no lasting identifier,
// so one is made of the engine, the voice's language and its name, which stay the same from one
// start to the next.
struct SpeechVoice {
    QString name;
    QString identifier;
    QLocale locale;

    static QString makeIdentifier(const QString& engine, const QLocale& locale, const QString& name) {
        return engine + QLatin1Char(':') + locale.name() + QLatin1Char(':') + name;
    }
};

// The voices the system offers and the language the user reads in.
class SpeechVoiceSource {
public:
    virtual ~SpeechVoiceSource() = default;
    virtual QList<SpeechVoice> voices() const = 0;
    virtual QLocale currentLanguage() const = 0;
};

}  // namespace kuldar
