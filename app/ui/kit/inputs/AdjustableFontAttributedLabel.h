#pragma once

#include "app/platform/AttributedLabel.h"
#include "app/ui/kit/inputs/AdjustableFontView.h"

namespace kuldar {

// A rich-text label whose runs follow the activity's display mode. It grows each run from the
// size the run has now, so callers set the text afresh before each adjustment: adjusting
// unchanged text twice grows it twice. Its design size stays 0 (the runs carry their own).
class AdjustableFontAttributedLabel : public AttributedLabel, public AdjustableFontView {
    Q_OBJECT
public:
    explicit AdjustableFontAttributedLabel(QWidget* parent = nullptr) : AttributedLabel(parent) {}

    // Reads the HTML and draws its Roboto runs in the application's faces; forgets the links.
    void setHtml(const QString& html);
    // A copy of `text`; forgets the links.
    void setAttributedString(const QTextDocument& text);
    const QTextDocument& attributedString() const { return *document(); }

    // On the next turn of the main queue, every run with a size of its own takes the mode's size
    // for it; links stay. An empty label stays empty.
    void adjustFontSizeFor(CanvasActivityDisplayMode mode) override;

private:
    void replaceText(const QTextDocument& text);
};

}  // namespace kuldar
