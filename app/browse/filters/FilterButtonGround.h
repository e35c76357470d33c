#pragma once

#include <QObject>

namespace kuldar {

class SelectRobotButton;

// Keeps an unchosen filter pill on the filter screen's own background, in the light or the dark
// style: set at once, again when the pill is shown and whenever its style changes. Owned by the
// pill.
class FilterButtonGround : public QObject {
public:
    explicit FilterButtonGround(SelectRobotButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    SelectRobotButton* button_;
};

}  // namespace kuldar
