/*
 * Runs a simulated school for each test and talks to it as a network client would. The sending
 * helpers build a request on address() and end in finish(), which runs events until the reply is
 * done and turns it into a SchoolAnswer. Sign-ins yield the token that later calls pass along.
 * What the school delays waits on the queue until a test advances it.
 */
#pragma once

#include "app/tools/school/SimulatedSchool.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/SpinUntil.h"

#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kuldar::test {

// An answer of the school as a client got it: status (0 when the connection failed) and body.
struct SchoolAnswer {
    int status = 0;
    QByteArray body;
    // Qt sets an error for HTTP refusals such as 403 as well, so it is the status that tells a
    // refusal from a failed connection.
    QNetworkReply::NetworkError error = QNetworkReply::NoError;

    // A body that is not JSON gives an empty object, so chained lookups fall through to their
    // defaults and do not crash.
    QJsonValue json() const {
        const QJsonDocument document = QJsonDocument::fromJson(body);
        return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    }
    QJsonObject object() const { return json().toObject(); }
    // Reads the first entry of the service's error body: {"errors": [{"code": 32}]} gives 32. A
    // body without such a number gives -1.
    int errorCode() const { return object().value(QStringLiteral("errors")).toArray().first().toObject().value(QStringLiteral("code")).toInt(-1); }
};

// A simulated school on a fresh state file and a loopback port, spoken to over HTTP; delays run
// on a ManualQueue.
class SchoolFixture : public ::testing::Test {
protected:
    // The queue is installed before the school exists, as the school's delays run on it. A failed
    // ASSERT here keeps gtest from running the test body.
    void SetUp() override {
        MainQueue::install(&queue);
        ASSERT_TRUE(folder.isValid());
        open();
    }
    // The reverse of SetUp: the school goes while its queue is still installed.
    void TearDown() override {
        school.reset();
        MainQueue::install(nullptr);
    }

    // (Re)opens the school on the same folder, as a new run of the application would.
    void open() {
        // Destroys the old school first; the assignment alone would build the new one on the same
        // folder while the old one was still alive.
        school.reset();
        school = std::make_unique<SimulatedSchool>(folder.path());
        ASSERT_GT(school->listen(), 0);
    }

    // The base address ends in a slash, so a leading one is cut from the path to avoid doubling
    // it.
    QUrl address(const QString& path) const { return QUrl(school->baseUrl() + (path.startsWith('/') ? path.mid(1) : path)); }

    // Without a token no Authorization header is sent, and the school sees a guest. The content
    // type is set only when there is a body.
    SchoolAnswer send(const QByteArray& method, const QString& path, const QByteArray& body = {}, const QString& token = {},
                      const QByteArray& contentType = "application/json") {
        QNetworkRequest request(address(path));
        if (!token.isEmpty()) request.setRawHeader("Authorization", "Token " + token.toLatin1());
        if (!body.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        return finish(network.sendCustomRequest(request, method, body));
    }
    SchoolAnswer sendJson(const QByteArray& method, const QString& path, const QJsonObject& body, const QString& token = {}) {
        return send(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact), token);
    }
    // Takes over the form, so it cannot be sent twice. Qt writes the multipart content type with
    // its boundary, which is why none is set here.
    SchoolAnswer sendMultipart(const QByteArray& method, const QString& path, QHttpMultiPart* form, const QString& token) {
        QNetworkRequest request(address(path));
        request.setRawHeader("Authorization", "Token " + token.toLatin1());
        QNetworkReply* reply = network.sendCustomRequest(request, method, form);
        // The form must live until the upload is over; as a child of the reply it is deleted
        // together with it.
        form->setParent(reply);
        return finish(reply);
    }
    // Schedules the reply's deletion, so callers must not touch the pointer afterwards.
    SchoolAnswer finish(QNetworkReply* reply) {
        spinUntil([reply] { return reply->isFinished(); });
        SchoolAnswer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(), reply->error()};
        reply->deleteLater();
        return answer;
    }

    // A token of a seeded account.
    QString signIn(const QString& name, const QString& password) {
        const SchoolAnswer answer = sendJson("POST", "/api/v1/login/", {{"email", name}, {"password", password}});
        EXPECT_EQ(answer.status, 200) << answer.body.constData();
        return answer.object().value("token").toString();
    }
    QString teacher() { return signIn("teacher", "teach-robots"); }
    QString ana() { return signIn("ana", "ana-robots"); }
    QString ben() { return signIn("ben", "ben-robots"); }

    // Builds a new form on the heap, meant to be passed to sendMultipart, which takes it over.
    static QHttpMultiPart* programForm(const QString& title, const QByteArray& file) {
        auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart name;
        name.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"title\"");
        name.setBody(title.toUtf8());
        QHttpPart program;
        program.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"program\"; filename=\"trov.lab\"");
        program.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain");
        program.setBody(file);
        QHttpPart robot;
        robot.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"robot[]\"");
        robot.setBody("7");
        form->append(name);
        form->append(program);
        form->append(robot);
        return form;
    }

    // Members are destroyed from last to first, so the queue and the folder outlive the school.
    ManualQueue queue;
    QTemporaryDir folder;
    std::unique_ptr<SimulatedSchool> school;
    QNetworkAccessManager network;
};

}  // namespace kuldar::test
