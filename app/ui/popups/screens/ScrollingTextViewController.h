#pragma once

#include "app/ui/screens/AppViewController.h"

#include <QPointer>
#include <QString>
#include <QTextEdit>

#include <optional>

namespace kuldar {

// A plain screen that shows one long text, scrolling, under the application's navigation bar; it
// opens at the text's first line. Subclasses hand it their text with setDisplayText from
// viewDidLoad (after the base's).
class ScrollingTextViewController : public AppViewController {
    Q_OBJECT
public:
    explicit ScrollingTextViewController(QWidget* parent = nullptr);

    // Storing the text changes only the property; the text view shows it from the next load.
    const std::optional<QString>& text() const { return text_; }
    void setText(const std::optional<QString>& text) { text_ = text; }
    // The scrolling text view (the screen's outlet): set, it shows the stored text (or none).
    QTextEdit* textView() const { return textView_; }
    void setTextView(QTextEdit* textView);

    // Stores the text and shows it now.
    virtual void setDisplayText(const QString& text);

protected:
    void viewDidLoad() override;

private:
    QPointer<QTextEdit> textView_;
    std::optional<QString> text_;
};

}  // namespace kuldar
