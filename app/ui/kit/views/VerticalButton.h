#pragma once

#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/EdgeInsets.h"
#include "app/ui/kit/views/ImageView.h"

#include <QPointer>

#include <optional>

class QLabel;

namespace kuldar {

// A button with its icon above its label, in a column that fills the button inside the insets.
// The column does not take clicks: they reach the button.
class VerticalButton : public Button {
    Q_OBJECT
public:
    static constexpr double defaultFontSize = 16.0;

    // The icon is the resource bundle's image of `imageName`; the label, white, in the regular
    // application font of `fontSize`. Either may be left out (and then stays none).
    VerticalButton(const std::optional<QString>& title, const std::optional<QString>& imageName, const EdgeInsets& insets = {},
                   double fontSize = defaultFontSize, QWidget* parent = nullptr);

    ImageView* icon() const { return icon_; }
    void setIcon(ImageView* icon) { icon_ = icon; }
    QLabel* label() const { return label_; }
    void setLabel(QLabel* label) { label_ = label; }
    QWidget* containerView() const { return containerView_; }
    void setContainerView(QWidget* container) { containerView_ = container; }

    // For subclasses that rearrange the column.
    virtual void updateLayout() {}

    // The column's strength while disabled (unless the button keeps its image as it is).
    static constexpr double disabledAlpha = 0.5;

protected:
    // The icon and the label are views of their own, which the button's dimming of its image
    // does not reach: the column fades as a whole instead.
    void enabledDidChange() override;

private:
    QPointer<ImageView> icon_;
    QPointer<QLabel> label_;
    QPointer<QWidget> containerView_;
};

}  // namespace kuldar
