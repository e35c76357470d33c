#pragma once

#include "app/ui/kit/base/TrovColor.h"

#include <QFont>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTextDocument;

namespace kuldar {

// One display block of a step's description or hint: a run of formatted text (its HTML and the
// styled text made from it) or a code snippet (its program text). Readers tell the kinds apart by
// whether the styled text is there. Main thread: the styled text is a text document.
class StepDescriptionModel {
public:
    // How step text is read from HTML: the light application font at 16, the theme's text colour,
    // links in quevBlue without underline, and every code element (however deep) on quevGray.
    struct AttributeOptions {
        QFont font;
        TrovColor textColor;
        TrovColor linkColor;
        bool underlineLinks;
        TrovColor codeBackground;
    };
    // The theme option the user chose (0 system, 1 dark, 2 light); the shell installs the theme
    // manager's at start-up. Without one the system's look is followed.
    using ThemeOptionSource = std::function<int()>;
    static void installThemeOptionSource(ThemeOptionSource source);

    static std::shared_ptr<StepDescriptionModel> textBlock(const QString& html);
    static std::shared_ptr<StepDescriptionModel> snippetBlock(const QString& code);

    // The styled text of an HTML fragment; none when it holds no text at all.
    static std::shared_ptr<QTextDocument> textDescriptionFromHTML(const QString& html);
    // quevLightGray under the dark theme, quevBlack under the light one, else the bundle's
    // filterCellTitleColor.
    static TrovColor textColor();
    static AttributeOptions attributeOptions();

    const QString& textDescription() const { return textDescription_; }
    const std::shared_ptr<QTextDocument>& attributedTextDescription() const { return attributedTextDescription_; }
    const std::optional<QString>& codeSnippet() const { return codeSnippet_; }
    bool isText() const { return attributedTextDescription_ != nullptr; }

    // Makes the styled text again for the current theme; a snippet block is left alone.
    void updateTextDescriptionColor();

private:
    QString textDescription_;
    std::shared_ptr<QTextDocument> attributedTextDescription_;
    std::optional<QString> codeSnippet_;
};

using StepDescriptionList = QList<std::shared_ptr<StepDescriptionModel>>;

}  // namespace kuldar
