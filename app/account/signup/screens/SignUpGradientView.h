#pragma once

#include <QWidget>

namespace kuldar {

class NavigationBar;

// The sign-up containers' background: quevBlue to quevTeal, from the middle of the left edge to
// the middle of the top edge, under everything else and always the container's size.
class SignUpGradientView : public QWidget {
    Q_OBJECT
public:
    // Lays a gradient under all of `container`'s content, kept at its size.
    static SignUpGradientView* installIn(QWidget* container);
    // A sign-up stack's bar over the gradient: nothing painted behind it, its texts white. Set
    // again whenever the light or dark style changes, which recolours the application's bars.
    static void clearBar(NavigationBar& bar);

    explicit SignUpGradientView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kuldar
