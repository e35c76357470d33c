#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace kuldar {

// One item of a navigation bar: a text or image button, a widget of the screen's own, or a
// fixed gap. Buttons take the bar's tint colour; Done items show their text in bold.
class BarButtonItem : public QObject {
    Q_OBJECT
public:
    enum class Kind { Text, Image, Widget, FixedSpace };
    enum class Style { Plain, Done };
    using Action = std::function<void()>;

    static BarButtonItem* text(const QString& title, Action action, Style style = Style::Plain, QObject* parent = nullptr);
    static BarButtonItem* image(const QIcon& icon, Action action, Style style = Style::Plain, QObject* parent = nullptr);
    static BarButtonItem* widget(QWidget* widget, QObject* parent = nullptr);
    static BarButtonItem* fixedSpace(int width, QObject* parent = nullptr);

    Kind kind() const { return kind_; }
    Style style() const { return style_; }
    QString title() const { return title_; }
    QIcon icon() const { return icon_; }
    QWidget* customWidget() const { return widget_; }
    int width() const { return width_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    void setTitle(const QString& title);
    // What assistive technologies say for the item's button (also its tool tip); empty: nothing.
    QString accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(const QString& label);

    // Runs the item's action, as a click on its button does.
    void trigger();
    // The widget standing for the item in a bar: its own widget, else the button a bar made for it
    // (found by viewPropertyName), else null.
    QWidget* view() const;
    static inline const char* const viewPropertyName = "kuldarBarButtonItem";

signals:
    void changed();
    void triggered();

private:
    BarButtonItem(Kind kind, QObject* parent) : QObject(parent), kind_(kind) {}
    static BarButtonItem* button(Kind kind, const QString& title, const QIcon& icon, Action action, Style style,
                                 QObject* parent);

    Kind kind_;
    Style style_ = Style::Plain;
    QString title_;
    QString accessibilityLabel_;
    QIcon icon_;
    QPointer<QWidget> widget_;
    int width_ = 0;
    bool enabled_ = true;
    Action action_;
};

}  // namespace kuldar
