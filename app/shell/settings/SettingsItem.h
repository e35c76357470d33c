#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace kuldar {

// The rows of the settings screen. The screen keys everything by these numbers, never by the
// row a setting happens to be shown in.
enum class SettingsItem : int {
    gettingStarted = 0,
    findMyRobot = 1,
    activityTextToSpeech = 2,
    theme = 3,
    speechVoice = 4,
    javascriptWiki = 5,
    blog = 6,
    support = 7,
    acknowledgements = 8,
    targetPlatform = 9,
};

// How a row shows its setting and what the cell is.
enum class SettingsCellKind { toggle, option, link };

class SettingsItems {
public:
    // The English title, the key of its translation.
    static QString englishTitle(SettingsItem item);
    // The title in the user's language.
    static QString title(SettingsItem item);
    static SettingsCellKind cellKind(SettingsItem item);
    // The reuse identifier of the row's cell.
    static QString cellIdentifier(SettingsItem item);
    // The rows in order: every setting up to the acknowledgements, without the voice when the
    // system offers no choice of voice, and the server environment last when asked for.
    static QList<SettingsItem> listed(bool voiceAvailable, bool targetPlatformListed);
};

}  // namespace kuldar
