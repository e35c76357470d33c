#pragma once

#include <QAbstractButton>

namespace kuldar {

// One class in the Classes section's column: a card with the class's name and what it holds; the
// chosen class's card is blue with white text.
class TeacherClassButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int cardHeight = 84;

    TeacherClassButton(const QString& name, const QString& detail, QWidget* parent = nullptr);

    QString detail() const { return detail_; }
    QSize sizeHint() const override { return {240, cardHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString detail_;
};

}  // namespace kuldar
