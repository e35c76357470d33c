/*
 * Passes the web page's messages to one receiver: whole ones at once, long ones after gathering
 * their parts in a single buffer that all names share, so two long texts must not interleave.
 */
#include "app/platform/web/engine/WebMessagePort.h"

#include <utility>

namespace kuldar {

WebMessagePort::WebMessagePort(Receiver receiver, QObject* parent) : QObject(parent), receiver_(std::move(receiver)) {}

void WebMessagePort::post(const QString& name, const QString& bodyText) { receiver_(name, bodyText); }

void WebMessagePort::postPart(const QString& name, const QString& part, bool last) {
    partial_ += part;
    if (!last) return;
    // Emptied before the receiver runs, so parts posted from inside it start a fresh text.
    const QString whole = std::exchange(partial_, QString());
    receiver_(name, whole);
}

}  // namespace kuldar
