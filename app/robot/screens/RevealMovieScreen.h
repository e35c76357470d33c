#pragma once

#include <QString>

namespace kuldar {

// What the robot-model screen asks of the embedded movie screen (scene "Main" / "Reveal"): play
// the bundle's movie of that name. The shell's reveal screen implements it.
class RevealMovieScreen {
public:
    static inline const QString sceneIdentifier = QStringLiteral("Reveal");

    virtual ~RevealMovieScreen() = default;
    virtual void setMovieName(const QString& name) = 0;
};

}  // namespace kuldar
