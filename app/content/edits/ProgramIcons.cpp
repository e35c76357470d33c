/*
 * Picks bundled pictures by switching on the numeric program type. Each switch handles draw and
 * text explicitly and lets everything else fall to the block picture, so an unknown type still
 * gets an image.
 */
#include "app/content/edits/ProgramIcons.h"

#include "app/content/records/ContentModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ImageColor.h"

namespace kuldar {

namespace {

// The numbers are matched against programTypeValue(), so they must stay equal to the values
// programs carry.
enum Canvas : int { Block = 0, Draw = 1, Text = 2 };

}  // namespace

Image ProgramIcons::canvasIcon(const ProgramModel& program) {
    switch (program.programTypeValue()) {
    case Draw: return ImageColor::bundledImageNamed(QStringLiteral("canvas_draw"));
    case Text: return ImageColor::bundledImageNamed(QStringLiteral("canvas_text"));
    default: return ImageColor::bundledImageNamed(QStringLiteral("canvas_block"));
    }
}

Image ProgramIcons::canvasBadgeIcon(const ProgramModel& program) {
    switch (program.programTypeValue()) {
    case Draw: return ImageColor::bundledImageNamed(QStringLiteral("program_card_draw_canvas"));
    case Text: return ImageColor::bundledImageNamed(QStringLiteral("program_card_text_canvas"));
    default:
        // The virtual-world flag matters for block programs only: a draw or text program with it
        // set keeps its ordinary canvas badge.
        if (!program.virtualEnv()) return ImageColor::bundledImageNamed(QStringLiteral("program_card_block_canvas"));
        // The mark is drawn on a background of badgeSize, 23 by 23.
        return ImageColor::imageWithBackgroundColor(ImageColor::bundledImageNamed(QStringLiteral("VW-white-big")),
                                                    TrovColor::quevPurple(), QSizeF(badgeSize, badgeSize), true);
    }
}

// Takes the more general ContentModel and does not check for a picture of its own, so the caller
// decides when the default is needed.
Image ProgramIcons::cardPicture(const ContentModel& content) {
    switch (content.programTypeValue()) {
    case Draw: return ImageColor::bundledImageNamed(QStringLiteral("defaultProgramDraw"));
    case Text: return ImageColor::bundledImageNamed(QStringLiteral("defaultProgramText"));
    default: return ImageColor::defaultProgram();
    }
}

}  // namespace kuldar
