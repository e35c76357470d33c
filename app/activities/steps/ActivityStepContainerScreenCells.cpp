// The steps screen's cells: which cell each item of a step gets and how it is set up.
#include "app/activities/steps/ActivityStepContainerScreen.h"

#include "app/activities/steps/StepAnswerCheckBoxCell.h"
#include "app/activities/steps/StepAnswerHeaderCell.h"
#include "app/activities/steps/StepAnswerImageUploadCell.h"
#include "app/activities/steps/StepAnswerImageUploadedCell.h"
#include "app/activities/steps/StepAnswerQuizCell.h"
#include "app/activities/steps/StepAnswerTextEntryCell.h"
#include "app/activities/steps/StepCodeSnippetCollectionViewCell.h"
#include "app/activities/steps/StepDetailTextCell.h"
#include "app/activities/steps/StepItemSizes.h"
#include "app/activities/steps/StepHeaderCell.h"
#include "app/activities/steps/StepMediaCollectionViewCell.h"
#include "app/activities/steps/StepOtherFileCell.h"
#include "app/activities/steps/TextToSpeechCollectionViewCell.h"
#include "app/content/ActivityModel.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/inputs/AdjustableFontAttributedLabel.h"
#include "app/ui/kit/inputs/AdjustableFontLabel.h"

namespace kuldar {

namespace {

// Builds the cells of the steps list, where a section is a step and the step's layout says what
// each row holds. cellForItemAtIndexPath looks up the item, lets makeCell build the cell and then
// sets the card's edges. makeCell handles headers, speech and files itself and passes text, media
// and answers on to the other make methods. registerCells has to run before the first cell is
// asked for, with the same identifiers the make methods use. Cells are reused, so what an earlier
// row left in them has to be overwritten or cleared.
const QString mediaCellIdentifier = QStringLiteral("mediaCellIdentifier");
const QString answerHeaderIdentifier = QStringLiteral("answerHeaderIdentifier");
const QString quizAnswerIdentifier = QStringLiteral("quizAnswerIdentifier");
const QString textAnswerIdentifier = QStringLiteral("textAnswerIdentifier");

// A cell of another class than the one asked for comes back as null from the cast, so callers test
// the result before setting it up.
template <typename Cell>
Cell* dequeue(CollectionView& list, const QString& identifier, const IndexPath& indexPath) {
    return qobject_cast<Cell*>(list.dequeueReusableCell(identifier, indexPath));
}

}  // namespace

// Pairs each identifier with its class. A pair that disagrees with the type a make method dequeues
// makes the cast in dequeue fail, and the row gets no cell.
void ActivityStepContainerScreen::registerCells() {
    CollectionView& list = *collectionView_;
    list.registerClass<StepHeaderCell>(StepHeaderCell::identifier);
    list.registerClass<StepDetailTextCell>(StepDetailTextCell::identifier);
    list.registerClass<StepCodeSnippetCollectionViewCell>(StepCodeSnippetCollectionViewCell::identifier);
    list.registerClass<StepMediaCollectionViewCell>(mediaCellIdentifier);
    list.registerClass<StepOtherFileCell>(StepOtherFileCell::identifier);
    list.registerClass<StepAnswerCheckBoxCell>(StepAnswerCheckBoxCell::identifier);
    list.registerClass<StepAnswerHeaderCell>(answerHeaderIdentifier);
    list.registerClass<StepAnswerQuizCell>(quizAnswerIdentifier);
    list.registerClass<StepAnswerTextEntryCell>(textAnswerIdentifier);
    list.registerClass<StepAnswerImageUploadCell>(StepAnswerImageUploadCell::identifier);
    list.registerClass<StepAnswerImageUploadedCell>(StepAnswerImageUploadedCell::identifier);
    list.registerClass<TextToSpeechCollectionViewCell>(TextToSpeechCollectionViewCell::identifier);
}

CollectionViewCell* ActivityStepContainerScreen::cellForItemAtIndexPath(CollectionView&, const IndexPath& indexPath) {
    const std::shared_ptr<StepModel> step = stepAt(indexPath.section);
    // A section without a step gives null, as does a row whose cell could not be made.
    if (!step) return nullptr;
    const StepItemLayout layout = layoutOfStep(indexPath.section);
    CollectionViewCell* cell = makeCell(*step, layout.itemAt(indexPath.row), indexPath);
    // Both edges are set on every pass, true or false, because a reused cell may still carry the
    // rounding of its earlier row. Cells that are not step cards are left alone, and a null cell
    // simply fails the cast.
    if (auto* card = qobject_cast<StepBaseCollectionViewCell*>(cell)) {
        card->showShadowAndMakeRoundAtTop(layout.showsTopEdge(indexPath.row));
        card->showShadowAndMakeRoundAtBottom(layout.showsBottomEdge(indexPath.row));
    }
    return cell;
}

// Chooses by the item's kind, not its row, so the order of the rows can change in the layout
// without a change here.
CollectionViewCell* ActivityStepContainerScreen::makeCell(const StepModel& step, const StepItem& item, const IndexPath& indexPath) {
    CollectionView& list = *collectionView_;
    switch (item.kind) {
    case StepItemKind::Header: {
        auto* header = dequeue<StepHeaderCell>(list, StepHeaderCell::identifier, indexPath);
        if (header)
            header->configureWithIndex(indexPath.section, step.title().value_or(QString()), StepItemLayout::isCompleted(step),
                                       isCollapsed(indexPath.section), currentDisplayMode_);
        return header;
    }
    case StepItemKind::TextToSpeech: {
        auto* speech = dequeue<TextToSpeechCollectionViewCell>(list, TextToSpeechCollectionViewCell::identifier, indexPath);
        if (speech) configureSpeechCell(*speech, indexPath);
        return speech;
    }
    case StepItemKind::FilesHeading: {
        auto* heading = dequeue<StepDetailTextCell>(list, StepDetailTextCell::identifier, indexPath);
        if (!heading) return nullptr;
        // The heading shares its cell class with descriptions and hints, so a body left over from
        // one of those has to be cleared.
        heading->setBodyText(nullptr);
        heading->setTitleText(Macros::trovString(uploadedFilesTitle));
        heading->configureForDisplayMode(currentDisplayMode_);
        return heading;
    }
    case StepItemKind::File: {
        auto* file = dequeue<StepOtherFileCell>(list, StepOtherFileCell::identifier, indexPath);
        // The screen is passed as the cell's delegate; a tap comes back through
        // stepFileCellDidSelectItem with the file's address. An index past the end gives an empty
        // address.
        if (file) file->configureWithFileUrl(step.otherFiles().value(item.index), this, currentDisplayMode_);
        return file;
    }
    case StepItemKind::DescriptionText:
    case StepItemKind::DescriptionSnippet:
    case StepItemKind::HintText:
    case StepItemKind::HintSnippet: return makeBlockCell(step, item, indexPath);
    case StepItemKind::Video:
    case StepItemKind::Image: return makeMediaCell(step, item, indexPath);
    // The remaining kinds are taken to be parts of the answer, so a new kind that is not one needs
    // its own case above.
    default: return makeAnswerCell(step, item, indexPath);
    }
}

// Hints and descriptions are built alike and differ only in the list they come from and in the
// title. item.index counts within that list, so hint 0 and description 0 are different blocks.
CollectionViewCell* ActivityStepContainerScreen::makeBlockCell(const StepModel& step, const StepItem& item, const IndexPath& indexPath) {
    const bool hint = item.kind == StepItemKind::HintText || item.kind == StepItemKind::HintSnippet;
    // An index past the end gives null, which is then shown as an empty block.
    const std::shared_ptr<StepDescriptionModel> block = (hint ? step.stepHints() : step.stepDescriptions()).value(item.index);
    if (item.kind == StepItemKind::DescriptionSnippet || item.kind == StepItemKind::HintSnippet) {
        auto* snippet = dequeue<StepCodeSnippetCollectionViewCell>(*collectionView_, StepCodeSnippetCollectionViewCell::identifier, indexPath);
        if (snippet) snippet->configureForCodeSnippet(block ? block->codeSnippet().value_or(QString()) : QString(), this, currentDisplayMode_);
        return snippet;
    }
    auto* text = dequeue<StepDetailTextCell>(*collectionView_, StepDetailTextCell::identifier, indexPath);
    if (!text) return nullptr;
    // Only the first hint carries the title: hint 0 gets it, while hint 1 and the descriptions get
    // empty text, which also removes a title the reused cell still holds.
    text->setTitleText(hint && item.index == 0 ? Macros::trovString(StepItemSizes::educatorTipTitle) : QString());
    text->setBodyText(block ? block->attributedTextDescription().get() : nullptr);
    // A reused cell passes through here again. Without the unique connection, a cell set up three
    // times would open a tapped link three times.
    connect(text->bodyLabel(), &AttributedLabel::linkTapped, this, &ActivityStepContainerScreen::linkTapped, Qt::UniqueConnection);
    text->configureForDisplayMode(currentDisplayMode_);
    return text;
}

CollectionViewCell* ActivityStepContainerScreen::makeMediaCell(const StepModel& step, const StepItem& item, const IndexPath& indexPath) {
    auto* media = dequeue<StepMediaCollectionViewCell>(*collectionView_, mediaCellIdentifier, indexPath);
    if (!media) return nullptr;
    // Has to run before the new content is set; run afterwards, it would act on the content just
    // given to the cell.
    media->prepareForReuse();
    if (item.kind == StepItemKind::Video)
        media->configureForVideo(step.videos().value(item.index), this, currentDisplayMode_);
    else
        media->configureForImage(step.stepImages().value(item.index), this, ImageView::ContentMode::ScaleAspectFit, currentDisplayMode_);
    return media;
}

CollectionViewCell* ActivityStepContainerScreen::makeAnswerCell(const StepModel& step, const StepItem& item, const IndexPath& indexPath) {
    CollectionView& list = *collectionView_;
    const std::shared_ptr<StepAnswerModel> answer = step.stepAnswer();
    // The screen can't build an answer row without an answer model, and the cells below are handed
    // the model without a further check.
    if (!answer) return nullptr;
    switch (item.kind) {
    case StepItemKind::AnswerCheckBox: {
        auto* box = dequeue<StepAnswerCheckBoxCell>(list, StepAnswerCheckBoxCell::identifier, indexPath);
        if (!box) return nullptr;
        // As delegate, the screen gets the cell's reports, such as a finished answer in
        // stepAnswerCellDidFinishWithAnswer, and finds the step from the cell itself. The cell
        // therefore needs no step or section of its own.
        box->setDelegate(this);
        box->setStepAnswer(answer);
        // The answer's header text serves as the label beside the box.
        box->setupWithLabel(answer->answerHeader(), currentDisplayMode_);
        return box;
    }
    case StepItemKind::AnswerHeading: {
        auto* heading = dequeue<StepAnswerHeaderCell>(list, answerHeaderIdentifier, indexPath);
        if (!heading) return nullptr;
        // Both labels are written each time, so a reused heading shows nothing of another step. It
        // gets no delegate, as it only displays text.
        heading->headerLabel()->setText(answer->answerHeader());
        heading->subHeaderLabel()->setText(answer->answerDescription());
        heading->configureForDisplayMode(currentDisplayMode_);
        return heading;
    }
    case StepItemKind::Choice: {
        auto* choice = dequeue<StepAnswerQuizCell>(list, quizAnswerIdentifier, indexPath);
        if (!choice) return nullptr;
        choice->setDelegate(this);
        // item.index is the position among the answer's choices. selectAnswerItem works out the
        // same position from the row, so the choices have to stay the step's last rows and in the
        // same order: with first at 5, row 7 must show index 2.
        choice->setupWithStepAnswer(answer, item.index, currentDisplayMode_);
        return choice;
    }
    case StepItemKind::TextEntry: {
        auto* entry = dequeue<StepAnswerTextEntryCell>(list, textAnswerIdentifier, indexPath);
        if (!entry) return nullptr;
        entry->setDelegate(this);
        // The cell is given the whole answer model and not just its text.
        entry->setStepAnswer(answer);
        entry->configureForDisplayMode(currentDisplayMode_);
        return entry;
    }
    case StepItemKind::PhotoUpload: {
        auto* upload = dequeue<StepAnswerImageUploadCell>(list, StepAnswerImageUploadCell::identifier, indexPath);
        if (!upload) return nullptr;
        // This cell stands for a photo still to be chosen; the one in the default case shows a
        // photo already given.
        upload->setStepAnswer(answer);
        upload->setDelegate(this);
        upload->configureForDisplayMode(currentDisplayMode_);
        return upload;
    }
    // Reached for the uploaded photo, but also for any answer kind without a case above, so a new
    // kind would turn up as a photo cell until it gets one.
    default: {
        auto* uploaded = dequeue<StepAnswerImageUploadedCell>(list, StepAnswerImageUploadedCell::identifier, indexPath);
        if (!uploaded) return nullptr;
        uploaded->setStepAnswer(answer);
        // Deleting the photo is reported to the screen, which asks before it sends the empty
        // answer.
        uploaded->setDelegate(this);
        return uploaded;
    }
    }
}

}  // namespace kuldar
