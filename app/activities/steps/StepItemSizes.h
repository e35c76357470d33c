#pragma once

#include "app/activities/steps/StepItemLayout.h"
#include "app/ui/kit/base/CanvasActivityDisplayMode.h"

#include <QString>

namespace kuldar {

class StepModel;
class StepTextMeasurer;

// The heights of a step's items in a list W points wide: fixed heights for the header, the
// read-aloud control, the files and the fixed answer cells; measured text for the blocks, the
// answer heading and the choices (at the display mode's font sizes); media at a share of the
// width in their pictures' proportions. The last item of an open card is 12 taller.
class StepItemSizes {
public:
    static constexpr double headerHeight = 60;
    static constexpr double textToSpeechHeight = 48;
    static constexpr double filesHeadingHeight = 30;
    static inline const QString filesHeadingTitle = QStringLiteral("Uploaded Files");
    static inline const QString educatorTipTitle = QStringLiteral("Educator Tip:");
    static constexpr double fileHeight = 56;
    static constexpr double uploadedPhotoHeight = 150;
    static constexpr double lastItemExtra = 12;
    // A video without its preview, or an image whose size is not known, is this high for its width.
    static constexpr double defaultMediaRatio = 0.5625;

    StepItemSizes(const StepModel& step, const StepItemLayout& layout, CanvasActivityDisplayMode mode, const StepTextMeasurer& measurer);

    double heightOfItem(int item, double width) const;
    // Share of the width a picture takes: 0.9, or 0.6 when the mode shows media at their regular size.
    double mediaWidthFactor() const;

private:
    double heightOfKind(const StepItem& item, double width) const;
    double blockHeight(const StepItem& item, double width) const;
    double mediaHeight(const StepItem& item, double width) const;
    double titleHeight(const QString& title, double width) const;
    double filesHeadingTitleHeight(double width) const;
    double answerHeight(const StepItem& item, double width) const;
    double scaled(double size) const;

    const StepModel& step_;
    const StepItemLayout& layout_;
    CanvasActivityDisplayMode mode_;
    const StepTextMeasurer& measurer_;
};

}  // namespace kuldar
