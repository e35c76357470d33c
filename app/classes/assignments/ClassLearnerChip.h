#pragma once

#include <QWidget>

class QLabel;

namespace kuldar {

class ImageView;

// A learner of a class in the Classes section: their picture in a circle and their name.
class ClassLearnerChip : public QWidget {
    Q_OBJECT
public:
    static constexpr int chipHeight = 56;
    static constexpr int photoSide = 40;

    ClassLearnerChip(const QString& name, const QString& pictureUrl, QWidget* parent = nullptr);

    QString name() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ImageView* photo_;
    QLabel* name_;
};

}  // namespace kuldar
