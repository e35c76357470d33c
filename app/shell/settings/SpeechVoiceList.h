#pragma once

#include "app/foundation/core/SpeechVoice.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace kuldar {

// The voices the voice picker offers, one section per language tag ("en-US") in the order in
// which the system lists the first voice of each tag, the voices of a tag in the system's order.
// Offered are the voices SpeechVoiceHelper::isOffered accepts, the ones a default voice is also
// chosen from.
class SpeechVoiceList {
public:
    SpeechVoiceList() = default;
    explicit SpeechVoiceList(const QList<SpeechVoice>& voices);

    const QStringList& keys() const { return keys_; }
    // The voices of a tag; empty for a tag the list lacks.
    QList<SpeechVoice> voicesFor(const QString& tag) const { return data_.value(tag); }

    // The voice's language and region joined by "-" ("en-US"; "en" without a region).
    static QString languageTag(const SpeechVoice& voice);
    // "English (Australia)" for "en-AU", "English" for "en"; a code without a known name stands
    // for itself; pieces after the region are left out; the empty text for a tag without pieces.
    static QString sectionTitle(const QString& tag);
    // The name, with " (Enhanced)" or else " (Premium)" for voices of those qualities.
    static QString rowLabel(const SpeechVoice& voice);

private:
    QHash<QString, QList<SpeechVoice>> data_;
    QStringList keys_;
};

}  // namespace kuldar
