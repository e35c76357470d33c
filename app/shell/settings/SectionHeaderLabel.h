#pragma once

#include <QLabel>

namespace kuldar {

// The title above a section of a picker's rows: a grey band with the title at the rows' leading
// inset, in the colours of the window's light or dark style.
class SectionHeaderLabel : public QLabel {
    Q_OBJECT
public:
    static constexpr int height = 28;

    explicit SectionHeaderLabel(const QString& title, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    void recolour();
};

}  // namespace kuldar
