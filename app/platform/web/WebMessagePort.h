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

private:
    Receiver receiver_;
};

}  // namespace kuldar
