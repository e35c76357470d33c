#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace kuldar {

// The object a WebView publishes on its page's web channel: the page's message handlers post
// through it.
class WebMessagePort : public QObject {
    Q_OBJECT
public:
    using Receiver = std::function<void(const QString& name, const QString& bodyText)>;
    WebMessagePort(Receiver receiver, QObject* parent);

public slots:
    void post(const QString& name, const QString& bodyText);
    // A long text comes in parts, one after the other, so that no single message of the channel
    // holds the window up while it is read; the last part hands the whole text on.
    void postPart(const QString& name, const QString& part, bool last);

private:
    Receiver receiver_;
    QString partial_;
};

}  // namespace kuldar
