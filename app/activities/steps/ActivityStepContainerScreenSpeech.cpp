// The steps screen's read-aloud: one voice per step, play / pause / continue / restart, and only
// the step last started speaks.
#include "app/account/AccountManager.h"
#include "app/activities/steps/ActivityStepContainerScreen.h"
#include "app/activities/steps/TextToSpeechCollectionViewCell.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/analytics/EventName.h"
#include "app/analytics/PropertyKey.h"
#include "app/analytics/PropertyValue.h"
#include "app/content/ActivityModel.h"
#include "app/content/records/StepDescriptionModel.h"
#include "app/content/records/StepModel.h"
#include "app/program/runtime/QtSpeechSynthesizer.h"
#include "app/foundation/core/SpeechVoiceHelper.h"
#include "app/ui/kit/cells/CollectionView.h"

#include <QTextDocument>

namespace kuldar {

namespace {

// Reports a press of a read-aloud button. The button is named by a pointer to a PropertyValue
// member, which Analytics::word turns into the text to send.
void trackSpeechButton(std::optional<QString> PropertyValue::*button) {
    QVariantMap properties;
    // Without a word for the key the event is still sent, only with no properties; without a word
    // for the button the value is an empty string.
    if (const std::optional<QString> key = Analytics::word(&PropertyKey::buttonType))
        properties.insert(*key, Analytics::word(button).value_or(QString()));
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::activityTextToSpeechButton), properties);
}

// The voice chosen in the settings, when the engine has it.
std::optional<SpeechVoice> chosenVoice(PausableSpeechSynthesizer& synthesizer) {
    // An empty identifier means no voice was chosen. That and a chosen voice the engine lacks both
    // give nullopt, so speak is called without a particular voice.
    const QString identifier = SpeechVoiceHelper::currentSpeechVoiceIdentifier();
    if (identifier.isEmpty()) return std::nullopt;
    for (const SpeechVoice& voice : synthesizer.voices())
        if (voice.identifier == identifier) return voice;
    return std::nullopt;
}

}  // namespace

// Joins the blocks in order with nothing between them: "Press run" followed by "Then stop" becomes
// "Press runThen stop". Formatted text wins over a code snippet in the same block, and a block
// with neither adds nothing.
QString ActivityStepContainerScreen::getTextFromStepDescriptionModel(const QList<std::shared_ptr<StepDescriptionModel>>& blocks) {
    QString text;
    for (const std::shared_ptr<StepDescriptionModel>& block : blocks) {
        if (!block) continue;
        if (block->attributedTextDescription()) text += block->attributedTextDescription()->toPlainText();
        else text += block->codeSnippet().value_or(QString());
    }
    return text;
}

// The text is built anew at each start, description first and hints after it. A section without a
// step gives an empty string, which startTextOfSpeechAtIndexPath takes as nothing to say.
QString ActivityStepContainerScreen::speechTextOfStep(int section) const {
    const std::shared_ptr<StepModel> step = stepAt(section);
    if (!step) return {};
    QString text = getTextFromStepDescriptionModel(step->stepDescriptions());
    // Educator hints are read only to those who are shown them.
    if (StepItemLayout::showsHints(*step, AccountManager::sharedInstance().currentUser()))
        text += getTextFromStepDescriptionModel(step->stepHints());
    return text;
}

// Null until a voice has been started for this path. The map keeps ownership, so the pointer lasts
// only until the entry is replaced.
PausableSpeechSynthesizer* ActivityStepContainerScreen::synthesizerAt(const IndexPath& indexPath) const {
    const auto found = synthesizers_.find(indexPath);
    return found == synthesizers_.end() ? nullptr : found->second.get();
}

// Null for no path or for a cell of another kind; callers must check, since a voice can outlast
// the cell that started it.
TextToSpeechCollectionViewCell* ActivityStepContainerScreen::speechCellAt(const std::optional<IndexPath>& indexPath) const {
    return indexPath ? qobject_cast<TextToSpeechCollectionViewCell*>(collectionView_->cellForItemAtIndexPath(*indexPath)) : nullptr;
}

// Derives the buttons from the voice's state and not from what the cell showed before. A paused
// voice still counts as speaking: it shows play with restart available, a running one shows pause
// with restart, and no voice shows play alone.
void ActivityStepContainerScreen::configureSpeechCell(TextToSpeechCollectionViewCell& cell, const IndexPath& indexPath) {
    cell.setDelegate(this);
    PausableSpeechSynthesizer* synthesizer = synthesizerAt(indexPath);
    const bool speaking = synthesizer && synthesizer->isSpeaking();
    cell.updateImageForPlayButton(speaking && !synthesizer->isPaused());
    cell.hideRestartButton(!speaking);
}

void ActivityStepContainerScreen::didTapAtPlayButtonIn(TextToSpeechCollectionViewCell* cell) {
    const std::optional<IndexPath> indexPath = cell ? collectionView_->indexPathForCell(cell) : std::nullopt;
    if (!indexPath) return;
    // Skipped when the tapped step is already the current one; otherwise the voice would be paused
    // here and the branches below would see it as paused and continue it.
    if (currentIndexPathPlayTTS_ != indexPath) pausePreviousSynthesizerAndSaveCurrentIndexPath(indexPath);
    PausableSpeechSynthesizer* synthesizer = synthesizerAt(*indexPath);
    bool playing = true;
    // Three cases: running is paused, paused is continued, and anything else (no voice yet, or one
    // that has finished) starts from the beginning.
    if (synthesizer && synthesizer->isSpeaking() && !synthesizer->isPaused()) {
        // When the voice refuses to pause, playing stays true, so both the button and the reported
        // event follow what is really happening.
        playing = !synthesizer->pauseSpeaking();
    } else if (synthesizer && synthesizer->isSpeaking()) {
        synthesizer->continueSpeaking();
    } else {
        startTextOfSpeechAtIndexPath(*indexPath);
    }
    trackSpeechButton(playing ? &PropertyValue::play : &PropertyValue::pause);
    cell->updateImageForPlayButton(playing);
    cell->hideRestartButton(false);
}

// Unlike play, this always makes a new voice. The pause comes first even when the step is already
// current, and startTextOfSpeechAtIndexPath then stops and replaces the old voice.
void ActivityStepContainerScreen::didTapAtRestartButtonIn(TextToSpeechCollectionViewCell* cell) {
    const std::optional<IndexPath> indexPath = cell ? collectionView_->indexPathForCell(cell) : std::nullopt;
    if (!indexPath) return;
    trackSpeechButton(&PropertyValue::reset);
    pausePreviousSynthesizerAndSaveCurrentIndexPath(indexPath);
    startTextOfSpeechAtIndexPath(*indexPath);
    cell->updateImageForPlayButton(true);
    cell->hideRestartButton(false);
}

// Keeps one voice speaking at a time. The previous voice is paused, not removed, so its step can
// continue later: going from step 2 to step 5 leaves step 2's voice in the map, showing play and
// restart.
void ActivityStepContainerScreen::pausePreviousSynthesizerAndSaveCurrentIndexPath(const std::optional<IndexPath>& indexPath) {
    if (PausableSpeechSynthesizer* previous = currentIndexPathPlayTTS_ ? synthesizerAt(*currentIndexPathPlayTTS_) : nullptr) {
        previous->pauseSpeaking();
        // The cell may not be available now; configureSpeechCell then sets the same buttons from
        // the paused voice when it next sets up a cell for that path.
        if (TextToSpeechCollectionViewCell* cell = speechCellAt(currentIndexPathPlayTTS_)) {
            cell->updateImageForPlayButton(false);
            cell->hideRestartButton(false);
        }
    }
    currentIndexPathPlayTTS_ = indexPath;
}

// Passing nullopt leaves no step current, so a later play tap on the same step goes through the
// switch again and makes it current.
void ActivityStepContainerScreen::pauseCurrentSynthesizer() {
    if (currentIndexPathPlayTTS_) pausePreviousSynthesizerAndSaveCurrentIndexPath(std::nullopt);
}

// Makes a fresh voice for the step and puts it in the map. With empty text or no synthesizer it
// returns before touching the map, so an earlier voice stays as it was.
void ActivityStepContainerScreen::startTextOfSpeechAtIndexPath(const IndexPath& indexPath) {
    const QString text = speechTextOfStep(indexPath.section);
    if (text.isEmpty()) return;
    std::unique_ptr<PausableSpeechSynthesizer> synthesizer =
        synthesizerFactory_ ? synthesizerFactory_() : std::make_unique<QtSpeechSynthesizer>();
    if (!synthesizer) return;
    // Taken before the move empties the unique_ptr; the callback also uses this address to say
    // which voice finished.
    PausableSpeechSynthesizer* speaking = synthesizer.get();
    // The one this replaces is stopped first; a stop reports no finish.
    if (PausableSpeechSynthesizer* replaced = synthesizerAt(indexPath)) replaced->stop();
    synthesizers_[indexPath] = std::move(synthesizer);
    // The report may arrive after the screen is gone, so the callback holds a guarded pointer and
    // checks it.
    QPointer<ActivityStepContainerScreen> self(this);
    speaking->speak(text, chosenVoice(*speaking), [self, speaking](bool spokenToEnd) {
        if (self) self->synthesizerFinished(speaking, spokenToEnd);
    });
}

// Puts the cell back to its unstarted look after the text was spoken to its end.
void ActivityStepContainerScreen::synthesizerFinished(const PausableSpeechSynthesizer* synthesizer, bool spokenToEnd) {
    // A stop (a replaced or failed utterance) is no finish; a late report of a replaced voice
    // finds it gone from the map.
    if (!spokenToEnd) return;
    bool known = false;
    // Compares addresses only and never dereferences the reported pointer, which may belong to a
    // voice already destroyed.
    for (const auto& [indexPath, held] : synthesizers_) known = known || held.get() == synthesizer;
    if (!known) return;
    if (TextToSpeechCollectionViewCell* cell = speechCellAt(currentIndexPathPlayTTS_)) {
        cell->updateImageForPlayButton(false);
        cell->hideRestartButton(true);
    }
}

}  // namespace kuldar
