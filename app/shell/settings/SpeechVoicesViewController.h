#pragma once

#include "app/ui/screens/SelectableOptionViewController.h"
#include "app/ui/screens/SettingOptionsViewController.h"
#include "app/shell/settings/SpeechVoiceList.h"

namespace kuldar {

class SpeechVoiceSource;

// The voice picker of the settings screen: the system's voices (SpeechVoiceList), read once when
// the picker loads, in sections by language and region. Picking the stored voice writes nothing
// and reports the empty text; picking another stores its identifier, then its name, and reports
// the name. Either way the popover closes. Nothing is spoken.
class SpeechVoicesViewController : public SettingOptionsViewController, public SelectableOptionViewController {
    Q_OBJECT
public:
    static inline const QString identifier = QStringLiteral("SpeechVoicesViewController");

    explicit SpeechVoicesViewController(QWidget* parent = nullptr);

    // The picker from "ViRed" as a 200 by 500 popover anchored at the view; none when the
    // storyboard gives no picker.
    static SpeechVoicesViewController* createWithAnchorLocation(QWidget* anchor);

    // Where pickers take the voices from; null puts the system's speech engine back. Not owned.
    static void installVoiceSource(const SpeechVoiceSource* source);

    QString storyboardIdentifier() const override { return identifier; }
    const SpeechVoiceList& voices() const { return voices_; }
    QString titleForHeaderInSection(int section) const;

    int numberOfSectionsInTableView(TableView& tableView) override;
    int numberOfRowsInSection(TableView& tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;
    QWidget* viewForHeaderInSection(TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    // The row's voice; none outside the list.
    std::optional<SpeechVoice> voiceAt(const IndexPath& indexPath) const;

    SpeechVoiceList voices_;
};

}  // namespace kuldar
