#pragma once

#include "app/ui/popups/screens/ScrollingTextViewController.h"

namespace kuldar {

// The page the settings screen's "Acknowledgements" row opens: every component the application
// is built with, each name followed by its credit or licence text, from the acknowledgements
// file of the resources folder. The settings screen gives it its title.
class AcknowledgementsViewController : public ScrollingTextViewController {
    Q_OBJECT
public:
    static inline const QString fileName = QStringLiteral("Acknowledgements.json");

    using ScrollingTextViewController::ScrollingTextViewController;

    // The page's text from the resources folder's file; empty when it cannot be read.
    static QString acknowledgementsText();
    // From the file at `path`: an object whose "PreferenceSpecifiers" array holds objects with a
    // "Title" and a "FooterText"; each one with both texts gives its title, a line break, its text
    // and two line breaks (both translated when the string table has them), the others nothing.
    // A missing or malformed file, or one without such an array, gives the empty text.
    static QString acknowledgementsText(const QString& path);

protected:
    void viewDidLoad() override;
};

}  // namespace kuldar
