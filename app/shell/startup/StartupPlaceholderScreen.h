#pragma once

#include "app/ui/screens/AppViewController.h"

class QLabel;
class QVBoxLayout;

namespace kuldar {

// A screen of the start-up's flow whose subsystem is not built yet: a heading and a short
// message, centred, in the application's fonts and named colours (taken again when the style
// changes). Subclasses add their controls under the message.
class StartupPlaceholderScreen : public AppViewController {
    Q_OBJECT
public:
    StartupPlaceholderScreen(const QString& heading, const QString& message, QWidget* parent = nullptr);

    QLabel* headingLabel() const { return heading_; }
    QLabel* messageLabel() const { return message_; }
    // Replaces the message; its label takes the height the wrapped text needs.
    void setMessage(const QString& message);

protected:
    // Where subclasses add their controls, centred under the message.
    QVBoxLayout* controlsLayout() const { return controls_; }
    // The screen's whole column: subclasses may add a strip at its bottom.
    QVBoxLayout* columnLayout() const { return column_; }
    void traitCollectionDidChange(const TraitCollection& previous) override;

private:
    void applyColors();

    QLabel* heading_;
    QLabel* message_;
    QVBoxLayout* controls_;
    QVBoxLayout* column_;
};

}  // namespace kuldar
