/*
 * Maps each setting to its title, its kind of row and the identifier of its cell, and lists the
 * settings to show. The functions keep no state. The cell identifier follows from the kind, so a
 * setting's kind is decided in one place only.
 */
#include "app/shell/settings/SettingsItem.h"

#include "app/foundation/core/Macros.h"
#include "app/ui/screens/SettingOptionTableViewCell.h"
#include "app/shell/settings/SettingsViewCell.h"
#include "app/shell/settings/SettingsViewCellToggle.h"

namespace kuldar {

// These texts are also the lookup keys for the translations, so changing one here without its
// entry in the string table loses the translation.
QString SettingsItems::englishTitle(SettingsItem item) {
    switch (item) {
    case SettingsItem::gettingStarted: return QStringLiteral("Show \"Getting Started\" Activities");
    case SettingsItem::findMyRobot: return QStringLiteral("Display \"Find My Robot\" popup on connection");
    case SettingsItem::activityTextToSpeech: return QStringLiteral("Display Text-to-Speech controls in activity steps");
    case SettingsItem::theme: return QStringLiteral("Theme Setting");
    case SettingsItem::speechVoice: return QStringLiteral("Canvas Text to Speech Playback Voice");
    case SettingsItem::javascriptWiki: return QStringLiteral("JavaScript Wiki");
    case SettingsItem::blog: return QStringLiteral("Blog");
    case SettingsItem::support: return QStringLiteral("Support");
    case SettingsItem::acknowledgements: return QStringLiteral("Acknowledgements");
    case SettingsItem::targetPlatform: return QStringLiteral("Target Platform");
    }
    // Reached only by a number that is no setting. The switch has no default, so compilers that
    // check for it can warn when a new setting lacks a title.
    return {};
}

QString SettingsItems::title(SettingsItem item) { return Macros::trovString(englishTitle(item), QString()); }

SettingsCellKind SettingsItems::cellKind(SettingsItem item) {
    switch (item) {
    case SettingsItem::gettingStarted:
    case SettingsItem::findMyRobot:
    case SettingsItem::activityTextToSpeech: return SettingsCellKind::toggle;
    case SettingsItem::theme:
    case SettingsItem::speechVoice:
    case SettingsItem::targetPlatform: return SettingsCellKind::option;
    // The links leave the switch and share the return below, which also serves as the answer for a
    // number that is no setting.
    case SettingsItem::javascriptWiki:
    case SettingsItem::blog:
    case SettingsItem::support:
    case SettingsItem::acknowledgements: break;
    }
    return SettingsCellKind::link;
}

// The identifier must be the one the cell's layout is registered under, or the table cannot make
// the row.
QString SettingsItems::cellIdentifier(SettingsItem item) {
    switch (cellKind(item)) {
    case SettingsCellKind::toggle: return SettingsViewCellToggle::cellId();
    case SettingsCellKind::option: return SettingOptionTableViewCell::cellId();
    case SettingsCellKind::link: break;
    }
    return SettingsViewCell::cellId();
}

QList<SettingsItem> SettingsItems::listed(bool voiceAvailable, bool targetPlatformListed) {
    QList<SettingsItem> items;
    // Walks the numbers 0 to 8, so the enum's values are also the order on screen and must stay
    // without gaps. The target platform, 9, lies outside the loop and is added on request: without
    // voices but with the platform, the result is 0, 1, 2, 3, 5, 6, 7, 8, 9.
    for (int item = int(SettingsItem::gettingStarted); item <= int(SettingsItem::acknowledgements); ++item)
        if (voiceAvailable || SettingsItem(item) != SettingsItem::speechVoice) items.append(SettingsItem(item));
    if (targetPlatformListed) items.append(SettingsItem::targetPlatform);
    return items;
}

}  // namespace kuldar
