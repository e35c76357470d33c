/*
 * Groups the offered voices by language tag and makes the texts a voice list shows for tags and
 * voices. The hash that holds the voices has no order of its own, so keys_ notes each tag when it
 * first appears and gives the sections their order. The constructor fills both together, and
 * nothing changes them afterwards.
 */
#include "app/shell/settings/SpeechVoiceList.h"

#include "app/foundation/core/SpeechVoiceHelper.h"

namespace kuldar {

namespace {

// Empty parts are skipped so that an empty tag yields no pieces, which sectionTitle checks before
// it reads the first.
QStringList tagPieces(const QString& tag) { return tag.split(QLatin1Char('-'), Qt::SkipEmptyParts); }

}  // namespace

SpeechVoiceList::SpeechVoiceList(const QList<SpeechVoice>& voices) {
    for (const SpeechVoice& voice : voices) {
        if (!SpeechVoiceHelper::isOffered(voice)) continue;
        const QString tag = languageTag(voice);
        // This check must precede data_[tag], which creates the entry; afterwards no tag would
        // look new.
        if (!data_.contains(tag)) keys_.append(tag);
        data_[tag].append(voice);
    }
}

QString SpeechVoiceList::languageTag(const SpeechVoice& voice) {
    return voice.locale.name().replace(QLatin1Char('_'), QLatin1Char('-'));
}

// Qt names languages and regions in English only, whatever the user's language.
QString SpeechVoiceList::sectionTitle(const QString& tag) {
    const QStringList pieces = tagPieces(tag);
    if (pieces.isEmpty()) return {};
    const QLocale::Language language = QLocale::codeToLanguage(pieces.at(0));
    const QString languageName = language == QLocale::AnyLanguage ? pieces.at(0) : QLocale::languageToString(language);
    if (pieces.size() == 1) return languageName;
    const QLocale::Territory territory = QLocale::codeToTerritory(pieces.at(1));
    const QString regionName = territory == QLocale::AnyTerritory ? pieces.at(1) : QLocale::territoryToString(territory);
    return languageName + QStringLiteral(" (") + regionName + QLatin1Char(')');
}

QString SpeechVoiceList::rowLabel(const SpeechVoice& voice) {
    if (voice.identifier.contains(QLatin1String("enhanced"))) return voice.name + QStringLiteral(" (Enhanced)");
    if (voice.identifier.contains(QLatin1String("premium"))) return voice.name + QStringLiteral(" (Premium)");
    return voice.name;
}

}  // namespace kuldar
