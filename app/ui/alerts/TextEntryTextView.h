#pragma once

#include <QPlainTextEdit>

#include <functional>

namespace kuldar {

// The dialog's multi-line box: before any text goes in (typed, pasted, dropped, from an input
// method) it asks `shouldChange` with the range of the selection it replaces and the new text;
// a refused edit changes nothing. Deleting is not asked about.
class TextEntryTextView : public QPlainTextEdit {
    Q_OBJECT
public:
    using ShouldChange = std::function<bool(qsizetype start, qsizetype length, const QString& replacement)>;

    explicit TextEntryTextView(QWidget* parent = nullptr);

    void setShouldChange(ShouldChange shouldChange) { shouldChange_ = std::move(shouldChange); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool allows(const QString& replacement) const;

    ShouldChange shouldChange_;
};

}  // namespace kuldar
