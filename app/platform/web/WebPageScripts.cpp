#include "app/platform/web/WebPageScripts.h"

#include "app/platform/web/WebView.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kuldar {

namespace {

const QString doneMarker = QStringLiteral("__kq_script_done__");
const QString errorKey = QStringLiteral("__kq_script_error__");

}  // namespace

QString WebPageScripts::messageHandlers(const QString& channelLibrary, const QStringList& names) {
    const QString nameList = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(names)).toJson(QJsonDocument::Compact));
    return channelLibrary + QStringLiteral(R"JS(
;(function () {
  var names = %1;
  var waiting = [];
  var port = null;
  function textOf(body) {
    if (body === undefined) return 'null';
    try {
      var text = JSON.stringify(body);
      return text === undefined ? 'null' : text;
    } catch (e) {
      return JSON.stringify(String(body));
    }
  }
  function send(name, body) {
    var text = textOf(body);
    if (port) port.post(name, text); else waiting.push([name, text]);
  }
  var handlers = {};
  names.forEach(function (name) {
    handlers[name] = { postMessage: function (body) { send(name, body); } };
  });
  window.webkit = { messageHandlers: handlers };
  new QWebChannel(qt.webChannelTransport, function (channel) {
    port = channel.objects.%2;
    waiting.forEach(function (message) { port.post(message[0], message[1]); });
    waiting = [];
  });
})();
)JS")
                                .arg(nameList, portName);
}

QString WebPageScripts::guarded(const QString& statements) {
    // The line break keeps a closing line comment of the statements from swallowing the return.
    return QStringLiteral("(function () { try {\n%1\n;return '%2'; } catch (e) { return { '%3': String(e) }; } })();")
        .arg(statements, doneMarker, errorKey);
}

std::optional<Error> WebPageScripts::outcomeOf(const QVariant& answer) {
    if (answer.typeId() == QMetaType::QString && answer.toString() == doneMarker) return std::nullopt;
    const QVariantMap thrown = answer.toMap();
    if (thrown.contains(errorKey))
        return Error(WebView::errorDomain, WebView::ScriptFailed, thrown.value(errorKey).toString());
    return Error(WebView::errorDomain, WebView::ScriptFailed, QStringLiteral("The script could not be run."));
}

}  // namespace kuldar
