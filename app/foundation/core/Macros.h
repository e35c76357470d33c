#pragma once

#include <QString>

namespace kuldar {

class TitleBar;
class Window;

// Small questions the whole application asks here instead of the platform: the translated text,
// the kind of device, the key window, the bars' heights and a few constants.
class Macros {
public:
    // The text of the user's language for the English `text` (the text itself when the string
    // table has none). The translator's comment is for the table's makers only.
    static QString trovString(const QString& text, const QString& comment = {});
    // Debug logging is compiled out.
    static void DebugLog(const QString&) {}

    // The desktop counts as a tablet.
    static bool isIpad();
    static bool isPhone();
    // True: this is the desktop build.
    static bool isMacCatalyst();

    // The application's window whenever it is shown, also while another application has the
    // focus: a popup raised meanwhile must still find a window to appear in.
    static Window* keyWindow();
    // The desktop window has no status bar.
    static double heightForStatusBar() { return 0; }
    // The room the window's title bar takes on the desktop.
    static double heightForTitleBar();
    // None: the window manager owns the title bar.
    static TitleBar* titlebar() { return nullptr; }

    // +1 or -1 with the sign bit of `x` (-0.0 gives -1).
    static double getSign(double x);
    // The width of a window that holds `columns` content cards side by side.
    static float windowsWidthForColumns(int columns);
    static constexpr int minimumPasswordLength() { return 8; }
    static bool isCameraAPIAvailable() { return true; }
};

}  // namespace kuldar
