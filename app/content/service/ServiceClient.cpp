/*
 * Turns a method, a path and parameters into one checked HTTP request. A call resolves the path to
 * an address, has the serializer or a multipart form fill the request, and passes it to send(),
 * which numbers the task and hangs the check of the answer on the returned future. Refused
 * addresses are thrown to the caller; transport failures and refused answers come through the
 * future. The count of requests under way lives in a shared block that can outlast the client, so
 * a retired client goes after its last answer.
 */
#include "app/content/service/ServiceClient.h"

#include "app/content/service/MultipartFormData.h"
#include "app/content/service/ServicePaths.h"
#include "app/platform/UnsetAddress.h"
#include "app/platform/Error.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/Futures.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"

#include <QHttpMultiPart>
#include <QLoggingCategory>

namespace kuldar {

namespace {

Q_LOGGING_CATEGORY(serviceLog, "kuldar.content.service")

// Tasks of every client share one numbering, so a replaced client's tasks keep their own keys.
quint64 lastTaskIdentifier = 0;

bool isWeb(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

int portOf(const QUrl& url) { return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80); }

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           portOf(a) == portOf(b);
}

// Hosts under "invalid" never resolve (RFC 6761): the shipped configuration names its services
// there, so requests fail at once instead of waiting for a name server.
bool neverResolves(const QUrl& url) { return !url.host().isEmpty() && UnsetAddress::isUnset(url); }

// Parameters as form fields: a list under "key[]" per element, a map under "key[name]".
void appendFields(MultipartFormData& form, const QString& key, const QVariant& value) {
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        // Elements recurse with the longer key: a list of two under "ids" becomes two fields named
        // "ids[]", and a map inside a list gives "ids[][name]". An empty list or map adds no
        // field.
        for (const QVariant& element : value.toList()) appendFields(form, key + QStringLiteral("[]"), element);
    } else if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        for (auto entry = map.begin(); entry != map.end(); ++entry)
            appendFields(form, key + QLatin1Char('[') + entry.key() + QLatin1Char(']'), entry.value());
    } else {
        form.appendPartWithFormData(value.toString().toUtf8(), key);
    }
}

// Drops parameters and case: "Application/JSON; charset=utf-8" reads "application/json". The
// accepted types are compared as they stand, so they must be given in lower case.
QString mimeTypeOf(const HttpResponse& response) {
    return QString::fromLatin1(response.header("Content-Type")).section(QLatin1Char(';'), 0, 0).trimmed().toLower();
}

}  // namespace

ServiceClient::ServiceClient(std::optional<QUrl> baseUrl, std::chrono::milliseconds timeout, QStringList acceptableContentTypes,
                             QObject* parent)
    : QObject(parent),
      baseUrl_(std::move(baseUrl)),
      acceptableContentTypes_(std::move(acceptableContentTypes)),
      inFlight_(std::make_shared<InFlight>(InFlight{this})) {
    serializer_.timeout = timeout;
}

// Its HTTP client goes after this, cutting off what is still under way: those requests fail as
// cancelled and no longer reach the client.
ServiceClient::~ServiceClient() { inFlight_->client = nullptr; }

QUrl ServiceClient::urlForPath(const QString& path) const {
    QUrl url(path);
    if (url.isRelative()) {
        if (!baseUrl_)
            throw Error(errorDomain, NoBaseAddress, localized(QStringLiteral("The content service's address is not configured.")));
        // Joined as text: resolving against the base would drop its last segment, and a path
        // starting with "//" would name another host.
        QString base = baseUrl_->toString();
        while (base.endsWith(QLatin1Char('/'))) base.chop(1);
        qsizetype start = 0;
        while (start < path.size() && path[start] == QLatin1Char('/')) ++start;
        url = QUrl(base + QLatin1Char('/') + path.mid(start));
    }
    if (!isWeb(url)) throw Error(errorDomain, UnsupportedAddress, localized(QStringLiteral("unsupported URL")));
    if (baseUrl_ && !sameOrigin(url, *baseUrl_))
        throw Error(errorDomain, OtherOrigin,
                    localizedFormat(QStringLiteral("Requests with your sign-in go only to the content service, not to %@."), {url.host()}));
    return url;
}

ServiceClient::Call ServiceClient::dataTask(const QByteArray& method, const QString& path, const QVariantMap& parameters) {
    return send(serializer_.requestWithMethod(method, urlForPath(path), parameters), {});
}

ServiceClient::Call ServiceClient::multipartTask(const QByteArray& method, const QString& path, const QVariantMap& parameters,
                                                 const Construction& construction, Progress uploadProgress) {
    HttpRequest request = serializer_.requestWithMethod(method, urlForPath(path), {});
    MultipartFormData form;
    for (auto parameter = parameters.begin(); parameter != parameters.end(); ++parameter)
        appendFields(form, parameter.key(), parameter.value());
    if (construction) construction(form);
    request.multipart = form.build();
    return send(std::move(request), std::move(uploadProgress));
}

ServiceClient::Call ServiceClient::send(HttpRequest request, Progress uploadProgress) {
    auto task = std::make_shared<ServiceTask>();
    task->taskIdentifier = ++lastTaskIdentifier;
    qCInfo(serviceLog, "dataTask method: %s, path: %s", request.method.constData(), qPrintable(ServicePaths::forLog(request.url.path())));
    // Returns before the request is counted, as no continuation would take it off again. The task
    // keeps its number, but its status stays 0.
    if (neverResolves(request.url))
        return {task, Futures::failed<HttpResponse>(Error(HttpClient::errorDomain, HttpClient::CannotFindHost,
                                                          localized(QStringLiteral("A server with the specified hostname could not be found."))))};
    // An error status must arrive as a normal answer: only then can the continuation store it in
    // the task and check() hand its body on.
    request.failOnErrorStatus = false;
    request.maximumBodySize = maximumResponseSize_;
    request.timeoutWhenIdle = true;
    request.redirectsStayOnOrigin = baseUrl_.has_value();
    request.uploadProgress = [this, task, uploadProgress = std::move(uploadProgress), reported = qint64(0)](qint64 done,
                                                                                                            qint64 total) mutable {
        // Qt may report (0, 0) once the body is out: that says nothing of the body.
        if (total <= 0) return;
        if (uploadProgress) uploadProgress(done, total);
        // The transport reports running totals, the block also wants steps: reports of 400 and
        // then 1000 bytes pass 400 and 600.
        if (bodySent_) bodySent_(*task, done - reported, done, total);
        reported = done;
    };
    // Raised once here and lowered once in the continuation, whatever the outcome; retire() relies
    // on the two matching.
    ++inFlight_->count;
    // One continuation only: a second one on the same future would replace the first.
    QFuture<HttpResponse> checked =
        Futures::whenSettled(client_.send(request), nullptr, [task, accepted = acceptableContentTypes_, inFlight = inFlight_](QFuture<HttpResponse> done) {
            // Lowered ahead of the throws below, so a failed or cancelled request also lets a
            // retired client go. The lambda holds the shared block and its own copy of the
            // accepted types instead of `this`, as the client may be gone by now.
            --inFlight->count;
            // Deletion waits for the event loop, because the HTTP client that settled this future
            // is a member of the object being deleted.
            if (inFlight->client && inFlight->retired && inFlight->count == 0) inFlight->client->deleteLater();
            // The order matters: a transport failure keeps its own error, a bare cancellation gets
            // one made here, and only then is a result read.
            if (const std::optional<Error> error = Futures::failureOf(done)) throw *error;
            if (done.isCanceled())
                throw Error(HttpClient::errorDomain, HttpClient::Cancelled, localized(QStringLiteral("The request was cancelled.")));
            const HttpResponse response = done.result();
            // Stored before the check, so after a 404 the future fails while the task still
            // reports 404.
            task->response = response;
            check(response, accepted);
            return response;
        });
    return {task, checked};
}

void ServiceClient::retire() {
    inFlight_->retired = true;
    if (inFlight_->count == 0) deleteLater();
}

void ServiceClient::check(const HttpResponse& response, const QStringList& acceptableContentTypes) {
    const QVariantMap info{{QStringLiteral("status"), response.status}, {QStringLiteral("body"), response.body}};
    // The status comes first, so a 500 with an HTML page is reported as a bad status, not a bad
    // type.
    if (response.status < 200 || response.status > 299)
        throw Error(validationErrorDomain, UnacceptableStatusCode,
                    localizedFormat(QStringLiteral("The server answered with status %d."), {response.status}), {}, info);
    const QString type = mimeTypeOf(response);
    // An empty body, as with a 204, needs no content type; a body without the header has an empty
    // type, which must be in the list to pass.
    if (!response.body.isEmpty() && !acceptableContentTypes.contains(type))
        throw Error(validationErrorDomain, UnacceptableContentType,
                    localizedFormat(QStringLiteral("The server answered with content of the unexpected type \"%@\"."), {type}), {}, info);
}

QJsonValue ServiceClient::jsonObject(const HttpResponse& response) {
    try {
        return HttpClient::jsonValue(response);
    } catch (const Error& error) {
        throw Error(jsonErrorDomain, jsonUnreadable, localized(QStringLiteral("The data couldn't be read because it isn't in the correct format.")),
                    error.failureReason());
    }
}

}  // namespace kuldar
