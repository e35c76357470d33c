/*
 * Chooses the colour of step text and repaints the runs that follow the theme. The installed
 * source is asked at each lookup, so a changed option needs no reset here. A chosen dark or light
 * theme wins over the style passed in; otherwise the colour table decides, with quevBlack when it
 * has no entry. markThemeColour() leaves a property on the format, and recolour() later finds its
 * runs by that.
 */
#include "app/content/records/StepTextColour.h"

#include "app/ui/kit/base/ColorTable.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace kuldar {

namespace {

constexpr int darkTheme = 1;
constexpr int lightTheme = 2;
// Survives copies of the text into labels, unlike a comparison with the colour itself.
constexpr int themeColourProperty = QTextFormat::UserProperty + 1;

StepTextColour::ThemeOptionSource& optionSource() {
    static StepTextColour::ThemeOptionSource source;
    return source;
}

}  // namespace

void StepTextColour::installThemeOptionSource(ThemeOptionSource source) { optionSource() = std::move(source); }

// Without a source the option is 0, which ofChosenTheme() answers with none.
int StepTextColour::themeOption() { return optionSource() ? optionSource()() : 0; }

std::optional<TrovColor> StepTextColour::ofChosenTheme() {
    const int option = themeOption();
    if (option == darkTheme) return TrovColor::quevLightGray();
    if (option == lightTheme) return TrovColor::quevBlack();
    return std::nullopt;
}

QColor StepTextColour::forStyle(InterfaceStyle style) {
    if (const std::optional<TrovColor> chosen = ofChosenTheme()) return QColor(*chosen);
    return ColorTable::shared().color(QStringLiteral("filterCellTitleColor"), style).value_or(QColor(TrovColor::quevBlack()));
}

void StepTextColour::markThemeColour(QTextCharFormat& format, const QColor& colour) {
    format.setForeground(colour);
    format.setProperty(themeColourProperty, true);
}

void StepTextColour::recolour(QTextDocument& text, const QColor& colour) {
    // Ranges first: recolouring merges fragments under a running iterator.
    QList<QPair<int, int>> marked;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        for (auto run = block.begin(); !run.atEnd(); ++run) {
            const QTextFragment fragment = run.fragment();
            if (fragment.charFormat().boolProperty(themeColourProperty) && fragment.charFormat().foreground().color() != colour)
                marked.append({fragment.position(), fragment.position() + fragment.length()});
        }
    // Holds only the foreground, so merging it leaves the font and the mark in place and the run
    // can be recoloured again.
    QTextCharFormat coloured;
    coloured.setForeground(colour);
    QTextCursor cursor(&text);
    // Changing formats does not move characters, so the positions collected above stay right
    // throughout.
    for (const auto& [from, to] : marked) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(coloured);
    }
}

}  // namespace kuldar
