// Serves a fixture folder as the content service on a loopback port, so that a developer can
// point the application at it and look at what it does with the answers.
#include "tests/support/content/FakeAccounts.h"
#include "tests/support/content/FakeContentService.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Answers the content service's requests from a fixture folder on 127.0.0.1: <path>/<METHOD>.json, or "
        "<path>/<METHOD>@<query>.json for that query; \"{{base}}\" in a fixture becomes the service's own address."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("fixtures"), QStringLiteral("The fixture folder (the repository's by default)."));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("The port to listen on (8765 by default)."),
                                        QStringLiteral("port"), QStringLiteral("8765"));
    parser.addOption(portOption);
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    const QString fixtures = positional.isEmpty() ? kuldar::test::FakeContentService::defaultFixtures() : positional.first();
    kuldar::test::FakeContentService service(fixtures);
    // The seeded accounts sign in by password, class code and token.
    kuldar::test::FakeAccounts accounts(service);
    if (service.listen(static_cast<quint16>(parser.value(portOption).toUInt())) == 0) {
        std::fprintf(stderr, "Cannot listen on 127.0.0.1 port %s.\n", qPrintable(parser.value(portOption)));
        return 1;
    }
    QObject::connect(&service, &kuldar::test::FakeContentService::received, [](const QByteArray& method, const QString& path) {
        std::printf("%s %s\n", method.constData(), qPrintable(path));
        std::fflush(stdout);
    });
    std::printf("Serving %s at %s\n"
                "Point the application at it: in ~/.config/Kuldar/kuldar-quev/configurations.json, give the environment "
                "the application starts with \"serverBaseURL\": \"%s\".\n",
                qPrintable(fixtures), qPrintable(service.baseUrl()), qPrintable(service.baseUrl()));
    std::fflush(stdout);
    return app.exec();
}
