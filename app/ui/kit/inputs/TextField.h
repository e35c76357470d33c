#pragma once

#include <QColor>
#include <QLineEdit>
#include <QPointer>

#include <optional>

namespace kuldar {

class Button;

// The application's one-line text field: a QLineEdit with views on either side of the text (each
// shown always, never, only while editing or only when not editing), a clear button, a placeholder
// of its own colour, secure entry, a tint, and text that may shrink to fit while the field is not
// being edited. Editing is having the focus.
//
// The side views and the clear button are laid out, and the text kept clear of them, in
// layoutSubviews(), which runs on every change of size, focus, text or side view; subclasses
// that change their children's look there call the base first.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    enum class ViewMode { Never, WhileEditing, UnlessEditing, Always };

    explicit TextField(QWidget* parent = nullptr);

    // The field takes the view (and deletes the one it replaces); its size as given is kept, and
    // its width is kept free of text while it shows. None removes it.
    QWidget* leftView() const { return leftView_; }
    void setLeftView(QWidget* view);
    ViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(ViewMode mode);
    QWidget* rightView() const { return rightView_; }
    void setRightView(QWidget* view);
    ViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(ViewMode mode);

    // Shown in its mode while there is text; a tap empties the field.
    ViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(ViewMode mode);
    Button* clearButton() const { return clearButton_; }

    // The placeholder in a colour of its own (none: the palette's placeholder colour).
    void setAttributedPlaceholder(const QString& text, std::optional<QColor> color);
    QColor placeholderColor() const;

    bool isSecureTextEntry() const { return echoMode() == QLineEdit::Password; }
    void setSecureTextEntry(bool secure);

    bool isEditing() const { return hasFocus(); }

    QColor tintColor() const;
    void setTintColor(std::optional<QColor> color);

    // While not editing, a text (or placeholder) wider than the room shrinks down to the minimum
    // scale factor of the font's size.
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double factor);
    // The point size of the text or placeholder as drawn now.
    double displayedPointSize() const;
    // Where the text is drawn, between the side views.
    QRect textRect() const;

    // Lays the side views and the clear button out at once (normally it follows every change).
    void layoutIfNeeded() { layoutSubviews(); }

protected:
    virtual void layoutSubviews();

    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool shows(ViewMode mode) const;
    void adopt(QPointer<QWidget>& slot, QWidget* view);
    int placeSide(QWidget* view, bool shown, int edge, bool leading);
    QString shownText() const;

    QPointer<QWidget> leftView_;
    QPointer<QWidget> rightView_;
    ViewMode leftViewMode_ = ViewMode::Never;
    ViewMode rightViewMode_ = ViewMode::Never;
    ViewMode clearButtonMode_ = ViewMode::Never;
    Button* clearButton_;
    bool adjustsFontSizeToFitWidth_ = false;
    double minimumScaleFactor_ = 0;
};

}  // namespace kuldar
