#pragma once

#include <QAbstractButton>

namespace kuldar {

class ImageView;

// One assignment of a class in the Classes section: the activity's picture and title and how the
// class's learners stand in it; a click opens the learners of the class in that assignment. The
// texts are drawn in the section's colours of the style in force.
class ClassAssignmentRow : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int rowHeight = 84;

    ClassAssignmentRow(const QString& title, const QString& summary, const QString& thumbnailUrl, QWidget* parent = nullptr);

    QString summary() const { return summary_; }
    QSize sizeHint() const override { return {400, rowHeight}; }
    // Narrower than its hint where the section is: the title and summary are cut short instead.
    QSize minimumSizeHint() const override { return {240, rowHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ImageView* picture_;
    QString summary_;
};

}  // namespace kuldar
