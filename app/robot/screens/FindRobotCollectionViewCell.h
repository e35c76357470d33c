#pragma once

#include <QPointer>
#include <QWidget>

namespace kuldar {

// One LED of the matrix picture: a round dot 27 by 27 points.
class FindRobotCollectionViewCell : public QWidget {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("FindRobotCollectionViewCell");
    static constexpr int cellSize = 27;

    explicit FindRobotCollectionViewCell(QWidget* parent = nullptr);

    QWidget* dotView() const { return dotView_; }
    void setDotColor(const QColor& color);

private:
    QPointer<QWidget> dotView_;
};

}  // namespace kuldar
