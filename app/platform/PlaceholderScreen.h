#pragma once

#include "app/platform/ViewController.h"

class QLabel;

namespace kuldar {

// Stands for a screen whose subsystem is not built yet: its name and a short message, centred.
class PlaceholderScreen : public ViewController {
    Q_OBJECT
public:
    PlaceholderScreen(const QString& heading, const QString& message, QWidget* parent = nullptr);

    static QString notBuiltMessage();

    QLabel* headingLabel() const { return heading_; }
    QLabel* messageLabel() const { return message_; }

private:
    QLabel* heading_;
    QLabel* message_;
};

}  // namespace kuldar
