#pragma once

#include "app/browse/lists/ContentDetailBaseCollectionViewCell.h"
#include "app/platform/TraitCollection.h"

#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QBoxLayout;

namespace kuldar {

class AttributedLabel;

// A text card of a details page: a header, an optional sub-header and a plain or HTML
// description, centred, in the filter rows' title colour. Links in the description are never
// followed by the card itself: they are rewritten into the application's own links where they
// point at its programs and activities, which open in the application; web links go to the
// browser; nothing else opens. Its layout is "ContentDetailTextCell" (registerNib).
class ContentDetailTextCell : public ContentDetailBaseCollectionViewCell {
    Q_OBJECT
public:
    using LinkOpener = std::function<bool(const QUrl&)>;

    static constexpr double headerFontSize = 18;
    static constexpr double subHeaderFontSize = 14;
    static constexpr double descriptionFontSize = 16;
    static constexpr double paragraphSpacing = 6;
    static constexpr double descriptionLineSpacing = 3;

    static void registerNib();
    explicit ContentDetailTextCell(QWidget* parent = nullptr);

    // The application's own links ("kuldar-quev:") go here; the shell installs its opener.
    static void installApplicationLinkOpener(LinkOpener opener);

    AttributedLabel* headerLabel() const { return headerLabel_; }
    AttributedLabel* descriptionTextView() const { return descriptionTextView_; }
    QWidget* bottomDivider() const { return bottomDivider_; }
    double topSpacing() const { return topSpacing_; }
    double bottomSpacing() const { return bottomSpacing_; }
    void setOutlets(AttributedLabel* header, AttributedLabel* description, QWidget* bottomDivider, QBoxLayout* spacing);
    void awakeFromNib() override;

    void configureWithHeaderText(const QString& headerText, const std::optional<QString>& subHeaderText,
                                 const std::optional<QString>& descriptionText, double bottomSpacing, double topSpacing);

    // What a tapped link does: false when nothing opened.
    static bool openLink(const QUrl& url);

protected:
    // The text takes its colour from the card's style: shown in a window of another style, or
    // when the style changes, it is written again.
    bool event(QEvent* event) override;

private:
    struct Texts {
        QString header;
        std::optional<QString> subHeader;
        std::optional<QString> description;
    };
    void showTexts();
    void showHtml(const QString& html);
    void showStyledText(AttributedLabel* label, const QString& text, const QString& header, const QString& subHeader,
                        const QString& plainDescription);

    AttributedLabel* headerLabel_ = nullptr;  // children of the cell
    AttributedLabel* descriptionTextView_ = nullptr;
    QWidget* bottomDivider_ = nullptr;
    QBoxLayout* spacing_ = nullptr;
    double topSpacing_ = 0;
    double bottomSpacing_ = 0;
    Texts texts_;
    InterfaceStyle styledFor_ = InterfaceStyle::Light;
};

}  // namespace kuldar
