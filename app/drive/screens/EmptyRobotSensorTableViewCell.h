#pragma once

#include "app/ui/kit/views/Image.h"

#include <QWidget>

class QLabel;

namespace kuldar {

// The row of a program that never ran: a picture over a message, in a rounded card with a shadow.
class EmptyRobotSensorTableViewCell : public QWidget {
    Q_OBJECT
public:
    static inline const char* reuseIdentifier = "emptyCellIdentifier";

    explicit EmptyRobotSensorTableViewCell(QWidget* parent = nullptr);
    void configureWithText(const QString& text, const Image& image);

    QWidget* containerView() const { return containerView_; }
    QLabel* emptyTextLabel() const { return emptyTextLabel_; }
    QLabel* emptyImageView() const { return emptyImageView_; }

private:
    QWidget* containerView_;
    QLabel* emptyTextLabel_;
    QLabel* emptyImageView_;
};

}  // namespace kuldar
