/*
 * Works out how high each item of a step's card must be at a given width. heightOfItem looks the
 * item up in the layout, and heightOfKind answers with a fixed height or hands on to the block,
 * media, heading or answer method. Text is measured with the fonts and side room given here, so
 * these have to agree with what the cells draw: a smaller font or a wider line than the cell's
 * would leave the text too little height.
 */
#include "app/activities/steps/StepItemSizes.h"

#include "app/activities/steps/StepAnswerCheckBoxCell.h"
#include "app/activities/steps/StepAnswerImageUploadCell.h"
#include "app/activities/steps/StepAnswerQuizCell.h"
#include "app/activities/steps/StepAnswerTextEntryCell.h"
#include "app/activities/steps/StepDetailTextCell.h"
#include "app/activities/steps/StepMediaCollectionViewCell.h"
#include "app/activities/steps/StepTextMeasurer.h"
#include "app/content/records/ChallengeAnswerModel.h"
#include "app/content/records/ImageModel.h"
#include "app/content/records/StepModel.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/AdjustableFontShared.h"
#include "app/ui/kit/base/RichTextAdjustment.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QTextDocument>

#include <algorithm>

namespace kuldar {

namespace {

// Room beside a text block's text (the card's shadow and the text's margins), and above and below
// it (the text's margins and the room under the title, which is none high without a title).
constexpr double textBlockInset = 2 * (StepBaseCollectionViewCell::cardSideMargin + StepDetailTextCell::textSideMargin);
// 8 above, 8 below and 4 more make 20.
constexpr double textBlockExtra = 2 * StepDetailTextCell::textVerticalMargin + 4;
constexpr double snippetExtra = 55;
// A snippet that is the first hint gets a flat 10 more than other snippets, where a text block has
// its title measured.
constexpr double firstHintSnippetExtra = 65;
constexpr double snippetFontSize = 15;
// The heading cell's card keeps 4 points above and below its title.
constexpr double filesHeadingRoom = 8;

// The editor page draws a snippet at 16 pixels, 1.5 lines apart, with half a line's room above and
// below; in steps-only mode the page's text is enlarged by the steps' scale factor.
constexpr double snippetPageTextSize = 16;
constexpr double snippetPageLineHeight = 1.5;
constexpr double snippetPagePadding = 1;

// Three lines at scale 1 give 3 * 1.5 * 16 + 16 = 88. Empty code still counts as one line, 24 + 16
// = 40, and a newline at the end adds a line.
double snippetPageHeight(const QString& code, CanvasActivityDisplayMode mode) {
    const double em = snippetPageTextSize * (mode == CanvasActivityDisplayMode::StepsOnly ? AdjustableFontShared::scaleFactor() : 1);
    const qsizetype lines = code.count(QLatin1Char('\n')) + 1;
    return double(lines) * snippetPageLineHeight * em + snippetPagePadding * em;
}

// A picture with no usable size gets the default ratio, which also keeps a zero width out of the
// division.
double ratioOf(double height, double width) { return width > 0 && height > 0 ? height / width : StepItemSizes::defaultMediaRatio; }

}  // namespace

StepItemSizes::StepItemSizes(const StepModel& step, const StepItemLayout& layout, CanvasActivityDisplayMode mode,
                             const StepTextMeasurer& measurer)
    : step_(step), layout_(layout), mode_(mode), measurer_(measurer) {}

double StepItemSizes::heightOfItem(int item, double width) const {
    const double height = heightOfKind(layout_.itemAt(item), width);
    // A folded card's header is the first item, which does not count as the bottom edge, so it
    // gets no extra room.
    return layout_.showsBottomEdge(item) ? height + lastItemExtra : height;
}

double StepItemSizes::mediaWidthFactor() const { return StepMediaCollectionViewCell::mediaWidthFactor(mode_); }

double StepItemSizes::scaled(double size) const { return AdjustableFontShared::adjustedFontSizeFor(mode_, size); }

double StepItemSizes::heightOfKind(const StepItem& item, double width) const {
    switch (item.kind) {
    case StepItemKind::Header: return headerHeight;
    case StepItemKind::TextToSpeech: return textToSpeechHeight;
    case StepItemKind::DescriptionText:
    case StepItemKind::DescriptionSnippet:
    case StepItemKind::HintText:
    case StepItemKind::HintSnippet: return blockHeight(item, width);
    case StepItemKind::Video:
    case StepItemKind::Image: return mediaHeight(item, width);
    case StepItemKind::FilesHeading: return filesHeadingTitleHeight(width);
    case StepItemKind::File: return fileHeight;
    // The answer kinds end up here. So would a new kind without a case of its own, and
    // answerHeight would give it a photo's height.
    default: return answerHeight(item, width);
    }
}

double StepItemSizes::blockHeight(const StepItem& item, double width) const {
    const bool hint = item.kind == StepItemKind::HintText || item.kind == StepItemKind::HintSnippet;
    const StepDescriptionList& blocks = hint ? step_.stepHints() : step_.stepDescriptions();
    const std::shared_ptr<StepDescriptionModel> block = blocks.value(item.index);
    // Only the first hint block carries the title; later hints are sized like descriptions.
    const bool firstHint = hint && item.index == 0;
    if (block && block->isText()) {
        // The text is adjusted to the display mode before it is measured, and measured at the
        // width left inside the card, since both decide where the lines break.
        const double text = measurer_.heightOfDocument(*adjustedFor(*block->attributedTextDescription(), mode_), width - textBlockInset);
        // The first hint's title wraps at the text's width and grows with the display mode's text.
        const double title = firstHint ? titleHeight(educatorTipTitle, width) : 0;
        // Text 100 high under a title 20 high comes to 100 + 20 + 20 = 140.
        return text + title + textBlockExtra;
    }
    // Snippets scale their font by a different rule from scaled(), which the titles and answer
    // texts go through.
    const QFont font = TrovFont::systemFontOfSize(AdjustableFontShared::adjustedScaleFactorFontSizeFor(mode_, snippetFontSize), QFont::Normal);
    // A null block, or one without code, is measured as empty text and still gets a page one line
    // high.
    const QString code = block ? block->codeSnippet().value_or(QString()) : QString();
    // The page shows every line of the code without scrolling.
    const double text = std::max(measurer_.heightOfText(code, font, width), snippetPageHeight(code, mode_));
    return text + (firstHint ? firstHintSnippetExtra : snippetExtra);
}

double StepItemSizes::titleHeight(const QString& title, double width) const {
    // The inset is the one the block's text uses, so title and text wrap at the same width.
    return measurer_.heightOfText(Macros::trovString(title), TrovFont::boldTitleTrovFontOfSize(scaled(16)), width - textBlockInset);
}

// The heading's title grows with the display mode's text: it keeps at least its fixed height.
double StepItemSizes::filesHeadingTitleHeight(double width) const {
    // A title 40 high asks for 48 with the card's room, which counts only when it is more than the
    // fixed height.
    return std::max(filesHeadingHeight, titleHeight(filesHeadingTitle, width) + filesHeadingRoom);
}

double StepItemSizes::mediaHeight(const StepItem& item, double width) const {
    double ratio = defaultMediaRatio;
    if (item.kind == StepItemKind::Video) {
        // value() gives null past the end of the list, so an item without a record keeps the
        // default ratio.
        const std::shared_ptr<StepVideoModel> video = step_.videos().value(item.index);
        if (video && video->previewImage() && !video->previewImage()->isNull())
            ratio = ratioOf(video->previewImage()->height(), video->previewImage()->width());
    } else {
        const std::shared_ptr<ImageContainerModel> hero = step_.heroImage();
        const std::shared_ptr<ImageModel> regular = hero ? hero->regular() : nullptr;
        if (regular) ratio = ratioOf(regular->height(), regular->width());
    }
    // The ratio applies to the picture's own width, not the cell's. A video preview of 1600 by 900
    // has the ratio 0.5625, so a cell 400 wide with a factor of 1 gives 225.
    return width * mediaWidthFactor() * ratio;
}

double StepItemSizes::answerHeight(const StepItem& item, double width) const {
    const std::shared_ptr<StepAnswerModel> answer = step_.stepAnswer();
    // StepItemLayout makes no answer items for a step without an answer; the test keeps the lines
    // below from a null record.
    if (!answer) return 0;
    switch (item.kind) {
    case StepItemKind::AnswerCheckBox:
        // The text wraps in the width less 66 and needs 53 more in height. A header 60 high asks
        // for 113, and the cell's fixed height is the least it gets.
        return std::max<double>(StepAnswerCheckBoxCell::cellHeight,
                                measurer_.heightOfText(answer->answerHeader(), TrovFont::lightTrovFontOfSize(scaled(16)), width - 66) + 53);
    case StepItemKind::AnswerHeading:
        // The header and the description stand one above the other, so their heights add up, with
        // 49 for the room around them. Both wrap at the width less 24.
        return measurer_.heightOfText(answer->answerHeader(), TrovFont::boldTitleTrovFontOfSize(scaled(18)), width - 24) + 49 +
               measurer_.heightOfText(answer->answerDescription(), TrovFont::lightTrovFontOfSize(scaled(16)), width - 24);
    case StepItemKind::Choice:
        // A choice whose text is 70 high asks for 80; a short one keeps the cell's fixed height.
        return std::max<double>(StepAnswerQuizCell::cellHeight,
                                measurer_.heightOfText(answer->choices().value(item.index), TrovFont::lightTrovFontOfSize(scaled(16)), width - 90) + 10);
    case StepItemKind::TextEntry: return StepAnswerTextEntryCell::cellHeight;
    default: {
        const std::shared_ptr<ChallengeAnswerModel> stored = answer->challengeAnswer();
        // Both photo kinds come here, and the height follows the stored answer rather than the
        // item's kind: answer text or a preview address is enough for the uploaded photo's height.
        const bool empty = !stored || (stored->answer().value_or(QString()).isEmpty() && stored->mediaPreviewUrl().isEmpty());
        return empty ? StepAnswerImageUploadCell::cellHeight : uploadedPhotoHeight;
    }
    }
}

}  // namespace kuldar
