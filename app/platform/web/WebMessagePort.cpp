/*
 * Passes each posted name and body text on unchanged, within the same call, to the receiver given
 * at construction.
 */
#include "app/platform/web/WebMessagePort.h"

namespace kuldar {

WebMessagePort::WebMessagePort(Receiver receiver, QObject* parent) : QObject(parent), receiver_(std::move(receiver)) {}

void WebMessagePort::post(const QString& name, const QString& bodyText) { receiver_(name, bodyText); }

}  // namespace kuldar
