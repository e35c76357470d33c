/*
 * Holds the process-wide device kind and the event type that announces trait changes.
 */
#include "app/platform/TraitCollection.h"

namespace kuldar {

namespace {
InterfaceIdiom currentIdiom = InterfaceIdiom::Pad;
bool currentDesktop = true;
}  // namespace

QEvent::Type traitChangeEventType() {
    // Registered at the first call and kept, so senders and receivers compare against the same
    // number.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

InterfaceIdiom Device::idiom() { return currentIdiom; }
bool Device::isDesktop() { return currentDesktop; }
void Device::setIdiomForTesting(InterfaceIdiom idiom) { currentIdiom = idiom; }
void Device::setDesktopForTesting(bool desktop) { currentDesktop = desktop; }

}  // namespace kuldar
