#pragma once

#include <QObject>

namespace kuldar {

// The application's audio, in place of the system's audio session: whether it plays
// (`setActive`), for what (`setCategory`; only playback exists here) and at what volume. Linux
// gives an application no system output volume to read, so `outputVolume` is the volume of the
// application's own output (0 to 1, full at start); a change emits `outputVolumeChanged`. Main
// thread only.
class AudioSession : public QObject {
    Q_OBJECT
public:
    enum class Category { Playback };

    static AudioSession& sharedInstance();

    Category category() const { return category_; }
    void setCategory(Category category) { category_ = category; }
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }

    double outputVolume() const { return outputVolume_; }
    // Kept within 0 to 1.
    void setOutputVolume(double volume);

signals:
    void outputVolumeChanged(double volume);

private:
    explicit AudioSession(QObject* parent = nullptr) : QObject(parent) {}

    Category category_ = Category::Playback;
    bool active_ = false;
    double outputVolume_ = 1.0;
};

}  // namespace kuldar
