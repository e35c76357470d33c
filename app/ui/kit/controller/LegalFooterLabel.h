#pragma once

#include "app/platform/AttributedLabel.h"
#include "app/ui/kit/controller/LegalFooterText.h"

namespace kuldar {

// The legal footer's label: the sentence in white, the three link texts bold, on at most two
// centred lines that clip what does not fit. Its point size is the one at which the longer half
// of the sentence (broken at the space nearest its middle) fits the label's width on one line,
// one step smaller to be safe; it is worked out again whenever the width changes.
class LegalFooterLabel : public AttributedLabel {
    Q_OBJECT
public:
    static constexpr double designFontSize = 13;
    static constexpr int numberOfLines = 2;

    LegalFooterLabel(const LegalFooterText& text, QList<LegalFooterText::Link> links, QWidget* parent = nullptr);

    double fontSize() const { return fontSize_; }
    const LegalFooterText& footerText() const { return text_; }

    // Sets the text at the size for `width` (nothing when it already is); the label does so
    // itself whenever it is resized.
    void layoutForWidth(int width);
    // The height of the first two lines at `width`, as the text is set now.
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build(int width);

    LegalFooterText text_;
    QList<LegalFooterText::Link> footerLinks_;
    double fontSize_ = designFontSize;
    int builtForWidth_ = -1;
};

}  // namespace kuldar
