#pragma once

#include "app/ui/screens/HeaderActionDelegate.h"

#include <QStringList>

namespace kuldar::test {

// The navigation container's side of a class-code learner's banner: the taps it heard.
class RecordingHeaderActions : public HeaderActionDelegate {
public:
    void didTapAtActivityCodeButton() override { taps << "activity code"; }
    void didTapAtQRButton() override { taps << "qr"; }
    QStringList taps;
};

}  // namespace kuldar::test
