#include "app/content/records/StepDescriptionModel.h"

#include "app/content/records/StepTextColour.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace kuldar {

namespace {

QString cssColor(const TrovColor& color) { return QColor(color).name(QColor::HexRgb); }

// The reader's option table as a style sheet: a rule for every code element styles its text
// however deeply it is nested, and inside other elements too.
QString styleSheetOf(const StepDescriptionModel::AttributeOptions& options) {
    return QStringLiteral("a { color: %1; text-decoration: %2; } code { background-color: %3; }")
        .arg(cssColor(options.linkColor), options.underlineLinks ? QStringLiteral("underline") : QStringLiteral("none"),
             cssColor(options.codeBackground));
}

// The HTML reader ignores a colour given to the body, so the default colour goes onto every run
// of text that has none of its own; links and text the author coloured keep theirs.
void applyDefaultColor(QTextDocument& document, const QColor& color) {
    // Ranges first: recolouring merges fragments under a running iterator.
    QList<QPair<int, int>> uncolored;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto run = block.begin(); !run.atEnd(); ++run)
            if (!run.fragment().charFormat().hasProperty(QTextFormat::ForegroundBrush))
                uncolored.append({run.fragment().position(), run.fragment().position() + run.fragment().length()});
    QTextCharFormat colored;
    StepTextColour::markThemeColour(colored, color);
    QTextCursor cursor(&document);
    for (const auto& [from, to] : uncolored) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(colored);
    }
}

}  // namespace

void StepDescriptionModel::installThemeOptionSource(ThemeOptionSource source) { StepTextColour::installThemeOptionSource(std::move(source)); }

TrovColor StepDescriptionModel::textColor() {
    if (const std::optional<TrovColor> chosen = StepTextColour::ofChosenTheme()) return *chosen;
    return TrovColor::filterCellTitleColor().value_or(TrovColor::quevBlack());
}

StepDescriptionModel::AttributeOptions StepDescriptionModel::attributeOptions() {
    return {TrovFont::lightTrovFontOfSize(16), textColor(), TrovColor::quevBlue(), false, TrovColor::quevGray()};
}

std::shared_ptr<QTextDocument> StepDescriptionModel::textDescriptionFromHTML(const QString& html) {
    const AttributeOptions options = attributeOptions();
    auto document = std::make_shared<QTextDocument>();
    document->setDefaultFont(options.font);
    document->setDefaultStyleSheet(styleSheetOf(options));
    document->setHtml(html);
    applyDefaultColor(*document, options.textColor);
    // A run of tags and blanks alone is nothing to show.
    if (document->toPlainText().trimmed().isEmpty() && document->toRawText().trimmed().isEmpty()) return nullptr;
    return document;
}

std::shared_ptr<StepDescriptionModel> StepDescriptionModel::textBlock(const QString& html) {
    auto block = std::make_shared<StepDescriptionModel>();
    block->textDescription_ = html;
    block->attributedTextDescription_ = textDescriptionFromHTML(html);
    return block;
}

std::shared_ptr<StepDescriptionModel> StepDescriptionModel::snippetBlock(const QString& code) {
    auto block = std::make_shared<StepDescriptionModel>();
    block->codeSnippet_ = code;
    return block;
}

void StepDescriptionModel::updateTextDescriptionColor() {
    if (attributedTextDescription_) attributedTextDescription_ = textDescriptionFromHTML(textDescription_);
}

}  // namespace kuldar
