#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace kuldar {

class SolidButton;
class TrovColor;

// The look the programs screens share with the application's cards: pill buttons in the title
// font, filled in the student blue for the action that goes ahead (or the choice made) and
// outlined for the others, and the card colour of the window's style.
class ProgramsLook {
public:
    static constexpr int pillHeight = 35;
    static constexpr double pillTitleSize = 17;

    static SolidButton* pillButton(const QString& title, bool filled, QWidget* parent);
    // Filled: white title on the blue; else a blue title and edge on nothing.
    static void setPillFilled(SolidButton* button, bool filled);
    // The card colour and the title colour of the window's style, as backdrop and text.
    static void applyCardColors(QWidget* view);
    // A screen of its own: the collection background around the title colour's text, the card
    // colour under lists.
    static void applyScreenColors(QWidget* screen);

private:
    static void applyColors(QWidget* view, const std::optional<TrovColor>& background);
};

}  // namespace kuldar
