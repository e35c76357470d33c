#pragma once

#include <QString>

#include <functional>

namespace kuldar {

class TextEntryViewController;

// Everything the text-entry dialog shows and what its buttons do. Empty texts and absent blocks
// are "none".
struct TextEntryConfiguration {
    using DialogBlock = std::function<void(TextEntryViewController& dialog)>;
    using TextBlock = std::function<void(TextEntryViewController& dialog, const QString& text)>;

    QString title;
    // The starting text of the field or box.
    QString text;
    // Shown while the field or box is empty.
    QString hintText;
    // A line under the title; without it the line is removed.
    QString message;
    // The most characters (UTF-16 units) the text may have; 0 or less: no limit.
    qint64 limit = 0;
    // Below 2 a one-line field, else a box of min(numberOfLines x 30, 100) points.
    qint64 numberOfLines = 0;
    QString cancelButton;
    QString confirmButton;
    DialogBlock cancelBlock;
    TextBlock confirmBlock;
    // The title bar's rename and delete icons show only with their blocks.
    TextBlock renameBlock;
    DialogBlock deleteBlock;
};

}  // namespace kuldar
