#pragma once

#include "app/ui/kit/views/Button.h"

#include <QPointer>

namespace kuldar {

class ActivityIndicatorView;

// The button that reloads a content list. Idle it shows its refresh image and takes taps; a tap
// makes it refreshing (a spinner, no image, disabled) until the list's owner calls
// endRefreshing. Layouts that place one call awakeFromNib once they have built it.
class RefreshButton : public Button {
    Q_OBJECT
public:
    explicit RefreshButton(QWidget* parent = nullptr) : Button(parent) {}

    // Rounded, bordered in quevStudentLightBlue, with the bundle's "iconRefresh" image and a
    // quevBlue spinner over the whole button; idle from the next turn of the main queue on.
    void awakeFromNib();
    void beginRefreshing();
    // Shows the refresh image again, when there is one.
    void endRefreshing();

    Image refreshImage() const { return refreshImage_; }
    ActivityIndicatorView* activityIndicator() const { return activityIndicator_; }

private:
    Image refreshImage_;
    QPointer<ActivityIndicatorView> activityIndicator_;
};

}  // namespace kuldar
