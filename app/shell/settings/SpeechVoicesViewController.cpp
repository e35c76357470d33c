/*
 * Fills the settings screen's voice popover and stores the voice picked in it. viewDidLoad takes
 * one snapshot of the voices into voices_, and the section, row and header callbacks answer from
 * it, using the position in keys() as the section number. A pick goes through voiceAt, is compared
 * with the stored identifier, and closes the popover with the option set for whoever opened it.
 */
#include "app/shell/settings/SpeechVoicesViewController.h"

#include "app/foundation/core/QtSpeechVoiceSource.h"
#include "app/foundation/core/SpeechVoiceHelper.h"
#include "app/foundation/core/UserDefaultHelper.h"
#include "app/ui/screens/OptionsPopover.h"
#include "app/shell/settings/SectionHeaderLabel.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/cells/TableViewCell.h"

namespace kuldar {

namespace {
const SpeechVoiceSource* installedSource = nullptr;
}  // namespace

SpeechVoicesViewController::SpeechVoicesViewController(QWidget* parent) : SettingOptionsViewController(parent) {}

SpeechVoicesViewController* SpeechVoicesViewController::createWithAnchorLocation(QWidget* anchor) {
    return dynamic_cast<SpeechVoicesViewController*>(instantiateOptionsPopover(identifier, anchor, 200, 500));
}

// The source is read when a picker loads, so a picker already loaded keeps its voices. The source
// must outlive its installation, as only the pointer is kept.
void SpeechVoicesViewController::installVoiceSource(const SpeechVoiceSource* source) { installedSource = source; }

void SpeechVoicesViewController::viewDidLoad() {
    SettingOptionsViewController::viewDidLoad();
    voices_ = SpeechVoiceList(installedSource ? installedSource->voices() : QtSpeechVoiceSource().voices());
    tableView()->reloadData();
}

QString SpeechVoicesViewController::titleForHeaderInSection(int section) const {
    // QStringList::value returns an empty text for a section out of range where at() would assert,
    // so such a section gets an empty title.
    return SpeechVoiceList::sectionTitle(voices_.keys().value(section));
}

int SpeechVoicesViewController::numberOfSectionsInTableView(TableView&) { return int(voices_.keys().size()); }

int SpeechVoicesViewController::numberOfRowsInSection(TableView&, int section) {
    return int(voices_.voicesFor(voices_.keys().value(section)).size());
}

std::optional<SpeechVoice> SpeechVoicesViewController::voiceAt(const IndexPath& indexPath) const {
    const QList<SpeechVoice> voices = voices_.voicesFor(voices_.keys().value(indexPath.section));
    if (indexPath.row < 0 || indexPath.row >= voices.size()) return std::nullopt;
    return voices.at(indexPath.row);
}

TableViewCell* SpeechVoicesViewController::cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    TableViewCell* cell = SettingOptionsViewController::cellForRowAtIndexPath(tableView, indexPath);
    // The base class builds the cell; the label is set only when there is both a cell and a voice
    // for the row.
    if (const std::optional<SpeechVoice> voice = voiceAt(indexPath); cell && voice)
        setDefaultCellText(*cell, SpeechVoiceList::rowLabel(*voice));
    return cell;
}

QWidget* SpeechVoicesViewController::viewForHeaderInSection(TableView&, int section) {
    return new SectionHeaderLabel(titleForHeaderInSection(section));
}

void SpeechVoicesViewController::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    const std::optional<SpeechVoice> voice = voiceAt(indexPath);
    if (!voice) return;
    const QString stored = SpeechVoiceHelper::currentSpeechVoiceIdentifier();
    // The option is cleared first, so picking the stored voice again leaves it empty and the
    // settings screen updates nothing.
    setOption(QString());
    if (voice->identifier != stored) {
        UserDefaultHelper::setString(voice->identifier, UserDefaultKey::speechVoiceID);
        UserDefaultHelper::setString(voice->name, UserDefaultKey::speechVoiceName);
        setOption(voice->name);
    }
    dismiss(true);
}

}  // namespace kuldar
