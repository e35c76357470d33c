#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace kuldar {

class ImagePickerPresenterDelegate;
class ViewController;

// The image picker presenter, as the screens reach it: it lets the user pick one photo or video
// of the kinds given (type identifiers, see UniformTypeIdentifiers) and tells its delegate
// (held weakly) what was picked, or that nothing was. The activities subsystem registers the
// presenter at start-up; whoever makes one owns it and keeps it while it shows.
class ImagePickerPresenting : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<ImagePickerPresenting>(
        ViewController* presenting, QWidget* presentingElement, ImagePickerPresenterDelegate* delegate, const QStringList& mediaTypes)>;

    // The presenter registered at start-up, for the screen to present from and the element a
    // popover points at (may be none); none when no presenter is registered.
    static std::unique_ptr<ImagePickerPresenting> make(ViewController* presenting, QWidget* presentingElement,
                                                        ImagePickerPresenterDelegate* delegate, const QStringList& mediaTypes);
    // A later registration replaces the earlier; none removes it.
    static void registerFactory(Factory factory);

    // Starts picking.
    virtual void show() = 0;
};

}  // namespace kuldar
