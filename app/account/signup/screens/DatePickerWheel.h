#pragma once

#include <QListWidget>

#include <memory>

namespace kuldar {

class AnimationRun;

// One wheel of the date picker: a column of rows 40 high, the picked one in the middle band.
// A row the user picks (click, keys, or turning the mouse wheel, which picks the row that comes
// to the middle) is reported once; rows selected by the picker are not.
class DatePickerWheel : public QListWidget {
    Q_OBJECT
public:
    static constexpr int rowHeight = 40;

    explicit DatePickerWheel(QWidget* parent = nullptr);
    ~DatePickerWheel() override;

    // Every row's label: the text centred on one line, in the font and colour given.
    void setTitles(const QStringList& titles, const QFont& font, const QColor& colour);
    int selectedRow() const { return currentRow(); }
    // Selects the row and scrolls it to the middle, sliding there when animated.
    void selectRow(int row, bool animated);

signals:
    void rowPicked(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int scrollValueCentring(int row) const;
    // Room above the first row and below the last, so that each can stand in the middle.
    int endPadding() const;

    bool selecting_ = false;
    std::shared_ptr<AnimationRun> scrolling_;
};

}  // namespace kuldar
