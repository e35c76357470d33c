#pragma once

#include "app/platform/TraitCollection.h"
#include "app/ui/kit/base/TrovColor.h"

#include <QColor>

#include <functional>
#include <optional>

class QTextCharFormat;
class QTextDocument;

namespace kuldar {

// The text colour of step text. Step text is read once, under whatever style was in force then,
// and shown later on cards of the style they are in: the runs that took the theme's colour (all
// those the author left uncoloured) are marked, so that a card can give them its own.
class StepTextColour {
public:
    // The theme option the user chose (0 system, 1 dark, 2 light).
    using ThemeOptionSource = std::function<int()>;
    static void installThemeOptionSource(ThemeOptionSource source);
    static int themeOption();

    // quevLightGray under the dark theme, quevBlack under the light one; none when the system's
    // look is followed.
    static std::optional<TrovColor> ofChosenTheme();
    // The chosen theme's, else the bundle's filterCellTitleColor for `style`.
    static QColor forStyle(InterfaceStyle style);

    // Gives `format` the theme's colour and marks it as such.
    static void markThemeColour(QTextCharFormat& format, const QColor& colour);
    // Every marked run of `text` takes `colour`; links and runs the author coloured keep theirs.
    static void recolour(QTextDocument& text, const QColor& colour);
};

}  // namespace kuldar
