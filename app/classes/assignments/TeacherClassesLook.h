#pragma once

#include <QColor>

class QWidget;

namespace kuldar {

// The colours of the Classes section, from the style in force: the screen's ground, the cards on
// it and their text, and the chosen card's.
class TeacherClassesLook {
public:
    static constexpr int cardRadius = 8;

    static QColor ground();
    static QColor card();
    static QColor text();
    static QColor secondaryText();
    static QColor chosenCard();
    // The palette's window and text roles set to the ground and the text colour.
    static void paintGround(QWidget* view);
};

}  // namespace kuldar
