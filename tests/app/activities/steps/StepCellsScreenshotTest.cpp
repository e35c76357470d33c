/*
 * Stacks the step cells in a window as one card, with the upload cells below it, and takes a
 * screenshot for both interface styles and for two display modes, four in all. Each round builds a
 * new window and new cells, sets their content first, then their edges and heights, and lets the
 * layout settle before the shot. The picture is taken under a name made of the style and mode;
 * only the card's colour, the quiz selection and the currency of the layers are asserted.
 */
#include "app/activities/steps/StepAnswerHeaderCell.h"
#include "app/activities/steps/StepAnswerQuizCell.h"
#include "app/activities/steps/StepAnswerTextEntryCell.h"
#include "app/activities/steps/StepMediaCollectionViewCell.h"
#include "app/activities/steps/StepUploadButtonFooterCell.h"
#include "app/activities/steps/StepUploadLocalImageCell.h"
#include "app/activities/steps/TextToSpeechCollectionViewCell.h"
#include "app/content/records/ImageContainerModel.h"
#include "app/platform/Window.h"
#include "app/ui/kit/inputs/AdjustableFontLabel.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "tests/app/activities/steps/StepCellsFixture.h"
#include "tests/support/Screenshot.h"

#include <QVBoxLayout>

namespace kuldar {
namespace {

using StepCellsLook = test::StepCellsFixture;

constexpr int listWidth = 460;

// One step's card as the steps screen stacks it, then the media upload sheet's two cells.
TEST_F(StepCellsLook, EveryCellInBothStylesAndTheSmallestAndLargestMode) {
    for (const InterfaceStyle style : {InterfaceStyle::Light, InterfaceStyle::Dark}) {
        for (const CanvasActivityDisplayMode mode : {CanvasActivityDisplayMode::EditorOnly, CanvasActivityDisplayMode::StepsOnly}) {
            const bool dark = style == InterfaceStyle::Dark;
            SCOPED_TRACE(std::string(dark ? "dark " : "light ") + std::to_string(int(mode)));
            Window window;
            window.setOverrideUserInterfaceStyle(style);
            window.setAutoFillBackground(true);
            window.setPalette(QPalette(dark ? QColor(0x12, 0x12, 0x12) : QColor(0xF2, 0xF2, 0xF2)));
            // The layout gives every cell added to it the window as parent, so the cells made with
            // new below are deleted with the window at the end of the round.
            auto* column = new QVBoxLayout(&window);
            column->setContentsMargins(0, 8, 0, 8);
            column->setSpacing(0);

            auto* speech = new TextToSpeechCollectionViewCell;
            auto* header = new StepAnswerHeaderCell;
            header->headerLabel()->setText("Multiple Choice");
            header->subHeaderLabel()->setText("Which of the following is the best answer?");
            header->configureForDisplayMode(mode);
            // Both rows share this definition, whose wrong answer is the choice at index 1, so the
            // second row should be selected and the first should not.
            const auto quiz = answerDefinition("M", {"A wheel", "A lever"}, QString(""), QString("A lever"));
            auto* first = new StepAnswerQuizCell;
            first->setupWithStepAnswer(quiz, 0, mode);
            auto* second = new StepAnswerQuizCell;
            second->setupWithStepAnswer(quiz, 1, mode);
            auto* text = new StepAnswerTextEntryCell;
            text->setStepAnswer(answerDefinition("T"));
            text->configureForDisplayMode(mode);
            auto* media = new StepMediaCollectionViewCell;
            media->configureForImage(ImageContainerModel::fromJson(QJsonObject{}), nullptr, ImageView::ContentMode::ScaleAspectFit, mode);
            // The order here is the order on screen: the first and last entries carry the card's
            // outer edges.
            const QList<std::pair<StepBaseCollectionViewCell*, int>> card = {
                {speech, 48}, {header, 64}, {first, StepAnswerQuizCell::cellHeight}, {second, StepAnswerQuizCell::cellHeight},
                {text, StepAnswerTextEntryCell::cellHeight}, {media, 160}};
            for (qsizetype i = 0; i < card.size(); ++i) {
                card[i].first->showShadowAndMakeRoundAtTop(i == 0);
                card[i].first->showShadowAndMakeRoundAtBottom(i == card.size() - 1);
                // The end cells are 2 taller to make up for the inset at their outer edge, so
                // speech gets 50 and media 162 while header keeps 64.
                card[i].first->setFixedSize(listWidth, card[i].second + (i == 0 || i == card.size() - 1 ? 2 : 0));
                column->addWidget(card[i].first);
            }
            column->addSpacing(12);
            auto* local = new StepUploadLocalImageCell;
            local->configureWithImage(ImageColor::defaultProgram().pixels(), true);
            local->setFixedSize(listWidth, 200);
            auto* footer = new StepUploadButtonFooterCell;
            footer->setFixedSize(listWidth, 56);
            column->addWidget(local);
            column->addWidget(footer);
            window.resize(listWidth, 900);
            window.show();
            settle();

            const QString name = QStringLiteral("step-cells-%1-mode%2").arg(dark ? "dark" : "light").arg(int(mode));
            const QImage shot = test::screenshot(window, name);
            EXPECT_TRUE(test::layersCurrent(window)) << "the cards keep no picture their contents outgrew";
            // The header is a middle cell, so its card has no inset or rounding, and a point 3 in
            // from the corner lies on the card itself.
            const QColor cardColour = test::pixel(shot, header->backgroundCardView()->mapTo(&window, QPoint(3, 3)));
            EXPECT_TRUE(test::colorNear(cardColour, dark ? QColor(0x2C, 0x2C, 0x2E) : QColor(Qt::white), 24)) << cardColour.name().toStdString();
            EXPECT_TRUE(second->checkboxButton()->isSelected());
        }
    }
}

}  // namespace
}  // namespace kuldar
