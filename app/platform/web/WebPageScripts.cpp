/*
 * Builds the text a page runs to post messages to the application, and wraps and reads back the
 * scripts the application runs in a page. messageHandlers() joins the channel library with a
 * function that defines the handlers; the library comes first because that function uses
 * QWebChannel at once. guarded() and outcomeOf() form a pair: the first makes a script answer a
 * marker or an object holding an error, the second turns that answer into no error or a
 * ScriptFailed one.
 */
#include "app/platform/web/WebPageScripts.h"

#include "app/platform/web/WebView.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kuldar {

namespace {

// Both texts are pasted between single quotes in guarded()'s script, so neither may hold a quote
// or a backslash.
const QString doneMarker = QStringLiteral("__kq_script_done__");
const QString errorKey = QStringLiteral("__kq_script_error__");

}  // namespace

// arg() fills in only the literal, not the library before it, so percent signs in the library stay
// untouched. A text of 65,536 code units still goes whole; one of 150,000 goes as 65,536, 65,536
// and 18,928, with only the last part flagged as the end. A short message sent while parts are
// queued joins the queue, which keeps the order.
QString WebPageScripts::messageHandlers(const QString& channelLibrary, const QStringList& names) {
    // A compact JSON array is also a JavaScript array literal, so the names arrive quoted and
    // escaped.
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
  function deliver(call) {
    if (port) port[call[0]].apply(port, call.slice(1)); else waiting.push(call);
  }
  // The parts of long texts not yet handed to the channel, and every message after them.
  var queue = [];
  var later = window.setTimeout.bind(window);
  var pumping = false;
  function sendNow() { while (queue.length) deliver(queue.shift()); }
  // A few milliseconds of parts a task: the page takes other work between them.
  function pump() {
    var until = performance.now() + %4;
    while (queue.length && performance.now() < until) deliver(queue.shift());
    pumping = queue.length > 0;
    if (pumping) later(pump, 0);
  }
  // A long text goes in parts, never cut inside a character of two code units.
  function send(name, body) {
    var text = textOf(body);
    if (text.length <= %3) {
      if (queue.length) queue.push(['post', name, text]); else deliver(['post', name, text]);
      return;
    }
    for (var at = 0; at < text.length;) {
      var end = Math.min(at + %3, text.length);
      var last = text.charCodeAt(end - 1);
      if (end < text.length && last >= 0xD800 && last <= 0xDBFF) end -= 1;
      queue.push(['postPart', name, text.slice(at, end), end === text.length]);
      at = end;
    }
    if (!pumping) pump();
  }
  // What the page posted goes before the page is left, and before kqSendWaitingMessages() returns.
  window.addEventListener('pagehide', sendNow);
  window.kqSendWaitingMessages = sendNow;
  var handlers = {};
  names.forEach(function (name) {
    handlers[name] = { postMessage: function (body) { send(name, body); } };
  });
  window.webkit = { messageHandlers: handlers };
  new QWebChannel(qt.webChannelTransport, function (channel) {
    port = channel.objects.%2;
    waiting.forEach(deliver);
    waiting = [];
  });
})();
)JS")
                                .arg(nameList, portName, QString::number(messagePartLength), QString::number(partsMillisecondsATask));
}

// The statements must not return by themselves: `return 5;` answers 5 instead of the marker, and
// outcomeOf() takes that for a failure. One arg() call fills in all three texts, so a %2 inside
// the statements is left as it is.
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
    // Reached by an answer that is neither the marker nor a map with the error key; an invalid
    // variant, for one, converts to an empty map.
    return Error(WebView::errorDomain, WebView::ScriptFailed, QStringLiteral("The script could not be run."));
}

}  // namespace kuldar
