#pragma once

class QFont;
class QString;
class QTextDocument;

namespace kuldar {

// How the steps list measures text: the height of text laid out in lines of a width. Tests give
// their own so that sizes do not hang on the fonts of the machine.
class StepTextMeasurer {
public:
    virtual ~StepTextMeasurer() = default;
    virtual double heightOfDocument(const QTextDocument& text, double width) const = 0;
    virtual double heightOfText(const QString& text, const QFont& font, double width) const = 0;

    // Multi-line text with the font's leading, as the fonts draw it.
    static const StepTextMeasurer& fonts();
};

}  // namespace kuldar
