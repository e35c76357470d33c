#pragma once

#include <QImage>
#include <QString>

namespace kuldar {

class ViewController;

// A short message for a finished action, called on the screen itself (`showToast(*this, text)`);
// see ApplicationToast for where it stands. Main thread only.
void showToast(ViewController& screen, const QString& message, const QImage& image = {});
void showToast(ViewController& screen, const QString& message, const QImage& image, double seconds);
void hideToast(ViewController& screen);

}  // namespace kuldar
