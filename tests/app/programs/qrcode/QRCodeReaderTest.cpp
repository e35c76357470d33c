// The QR reader over frames the test hands in: the help on first use, following what a code holds
// (short links on a loopback server that redirects), the three alerts and where each leads.
#include "app/platform/PresentationStack.h"
#include "app/platform/Window.h"
#include "app/programs/deeplink/DeepLinkImporter.h"
#include "app/programs/qrcode/KDRQRCodeReaderContainer.h"
#include "app/programs/qrcode/KDRQRCodeReaderViewController.h"
#include "app/programs/qrcode/KDRQRNavigationController.h"
#include "app/programs/qrcode/QRFrameDecoder.h"
#include "app/programs/qrcode/QRFrameSource.h"
#include "app/programs/qrcode/QRPreviewView.h"
#include "app/ui/screens/KDRQRCodeReaderDelegate.h"
#include "app/ui/alerts/GenericAlertButtonContainer.h"
#include "app/ui/alerts/GenericAlertViewControllerImageUrl.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/toast/ToastView.h"
#include "tests/app/programs/qrcode/QRCodeImages.h"
#include "tests/app/ui/screens/ScreensFixture.h"
#include "tests/support/RedirectServer.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SpinUntil.h"

#include <QAbstractButton>
#include <QLabel>

namespace kuldar::test {
namespace {

// A camera the test holds: frames go out only when the test hands them in, and only while started.
class HandedFrames : public QRFrameSource {
public:
    explicit HandedFrames(bool available) : available_(available) {}
    bool isAvailable() const override { return available_; }
    // Starting an unavailable camera leaves it inactive, so frames handed to it are dropped rather
    // than kept for later.
    void start() override { active_ = available_; }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    void hand(const QImage& frame) {
        if (active_) emit frameArrived(frame);
    }

private:
    bool available_;
    bool active_ = false;
};

// Stands in for the screen that opened the reader and counts its calls: a press of a View button
// adds one, leaving the alert adds none.
class RecordingOpener : public QObject, public KDRQRCodeReaderDelegate {
public:
    void scannedQRCode() override { ++scanned; }
    int scanned = 0;
};

// Runs the real reader with its surroundings replaced: camera, service lookups, link importer and
// analytics. These are installed statically, not passed to the reader, so they must be in place
// before open() and be taken out again afterwards.
class QRCodeReader : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Analytics::setShared(readerVocabulary());
        // The camera's availability is read when a reader asks for its source, so a test changes
        // cameraAvailable before open(). The pointer follows the source made last.
        KDRQRCodeReaderViewController::setFrameSourceFactory([this] {
            frames = new HandedFrames(cameraAvailable);
            return frames.data();
        });
        KDRQRCodeReaderContainer::installServices({[this] { return std::exchange(seenHelp, true); },
                                                   [](const QUrl& url) { return url.host() == "www.example.org"; },
                                                   [] { return QStringLiteral("https://help.example.org/qr"); }, &importer});
    }
    void TearDown() override {
        // The window goes first and pending deletions are run next, while the services and the
        // factory are still installed. Their lambdas capture this fixture, so they are taken out
        // before it is gone.
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        KDRQRCodeReaderContainer::installServices({});
        KDRQRCodeReaderViewController::setFrameSourceFactory(nullptr);
        ScreensFixture::TearDown();
    }
    static std::shared_ptr<const Analytics> readerVocabulary() {
        const QVariantMap pages{{"page", "Page"}, {"viewed", "Viewed"}, {"qrcode", "QR Code"}};
        const QVariantMap events{{"qrcodeScanSuccess", "Scan Success"}, {"qrcodeScanFail", "Scan Fail"}, {"qrcodeHelpTapped", "Help Tapped"}};
        const QVariantMap keys{{"scanned", "Scanned"}};
        const QVariantMap values{{"program", "Program"}, {"activity", "Activity"}, {"text", "Text"}, {"link", "Link"}};
        return std::make_shared<const Analytics>(
            Analytics::fromDictionary({{"pageName", pages}, {"eventName", events}, {"propertyKey", keys}, {"propertyValue", values}}));
    }

    // The reader presented over a first screen, as the main navigation presents it.
    KDRQRCodeReaderContainer* open() {
        base = new ViewController;
        show(new NavigationController(base), {1000, 760});
        reader = new KDRQRCodeReaderContainer;
        reader->setDelegate(&opener);
        base->present(new KDRQRNavigationController(reader), false);
        settle();
        return reader;
    }
    // Hands the code's frame to the camera and waits for what it leads to.
    void scan(const QString& text) {
        // A failed assertion leaves just this helper and the test goes on, which is why callers
        // assert alert() themselves.
        ASSERT_TRUE(frames);
        frames->hand(frameWith(codeImage(text)));
        // Decoding and redirects finish through the event loop, so every round settles before
        // looking. An alert left from an earlier scan would end the wait at once, so it must be
        // closed before the next scan.
        spinUntil([&] {
            settle();
            return alert() != nullptr;
        });
    }
    GenericAlertViewController* alert() const { return reader ? reader->shownAlert() : nullptr; }
    QString buttonTitle() const {
        // An empty title means there is no alert or its first button is not a QAbstractButton.
        auto* button = alert() ? qobject_cast<QAbstractButton*>(alert()->buttonContainer()->firstButton()) : nullptr;
        return button ? button->text() : QString();
    }
    void press() {
        ASSERT_TRUE(alert());
        alert()->primaryButtonTapped();
        settle();
    }
    // The events so far as "name {key: value}", and forgets them.
    QString takeEvents() {
        QStringList events;
        for (const RecordingAnalyticsClient::Event& event : client.events) {
            QStringList properties;
            for (auto it = event.properties.cbegin(); it != event.properties.cend(); ++it) properties << it.key() + ": " + it.value().toString();
            events << event.name + (properties.isEmpty() ? QString() : " {" + properties.join(", ") + "}");
        }
        client.events.clear();
        // Two events would read "a | b", so a comparison with a single event also shows that
        // nothing else was reported.
        return events.join(" | ");
    }
    // False too when the reader is gone or has no inner reader yet, so a false alone does not
    // prove that a live reader paused.
    bool scanning() const { return reader && reader->reader() && reader->reader()->isScanning(); }

    bool cameraAvailable = true;
    bool seenHelp = true;
    QPointer<HandedFrames> frames;
    DeepLinkImporter importer{{{}, {}, [] { return QStringLiteral("go.example.org"); }}};
    RecordingOpener opener;
    ViewController* base = nullptr;
    QPointer<KDRQRCodeReaderContainer> reader;
    RedirectServer redirects;
};

TEST_F(QRCodeReader, FirstUseShowsTheHelpOverTheCameraAndTheToastStays) {
    // Set before open(), as the container's question about the help turns it back to true.
    seenHelp = false;
    open();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->headerLabel()->text(), "Kuldar Quev QR Codes");
    EXPECT_EQ(buttonTitle(), "Got It!");
    auto* help = qobject_cast<GenericAlertViewControllerImageUrl*>(alert());
    ASSERT_TRUE(help);
    EXPECT_EQ(help->urlTitle(), "Learn More");
    EXPECT_EQ(help->urlString(), "https://help.example.org/qr");
    EXPECT_FALSE(scanning()) << "the help holds the scanning";
    EXPECT_EQ(reader->reader()->previewView()->outlineColor(), QColor(TrovColor::quevBlue()));
    const auto* toast = window->findChild<ToastView*>();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->message(), "Looking for a QR Code...");
    screenshot(*window, "qr-reader-help");
    press();
    EXPECT_TRUE(scanning());
    advance(60 * 60);
    EXPECT_TRUE(window->findChild<ToastView*>()) << "\"Looking for a QR Code...\" stays while the reader is up";

    // The help button shows it again and counts the tap; a click beside it scans again too.
    takeEvents();
    // The events of opening were just taken, so the next takeEvents() holds the tap alone.
    reader->pressedHelp();
    settle();
    ASSERT_TRUE(alert());
    EXPECT_EQ(takeEvents().toStdString(), "help tapped");
    alert()->dismissBlock()();
    settle();
    EXPECT_FALSE(alert());
    EXPECT_TRUE(scanning());
}

TEST_F(QRCodeReader, EachCodeGetsItsAlertAndItsKindReported) {
    for (const QByteArray page : {"/remixes/7", "/elsewhere"}) redirects.answers[page] = {200, {}, false};
    // Two hops, /short to /hop to the service's address, where the words after the 7 do not keep
    // it from counting as a program.
    redirects.redirect("/short", redirects.url("/hop"));
    redirects.redirect("/hop", QUrl("https://www.example.org/remixes/7-square-dance"));
    // Points to itself, so nothing but the reader's own limit on redirects ends it.
    redirects.redirect("/loop", redirects.url("/loop"));
    struct Case {
        QString text;
        QString title;
        QString button;
        QString event;
    };
    const Case cases[] = {
        {"https://www.example.org/remixes/7", "QR Code Found", "View Program", "Scan Success {Scanned: Program}"},
        {"https://www.example.org/vorins/space/9", "QR Code Found", "View Activity", "Scan Success {Scanned: Activity}"},
        {"https://www.example.org/about", "QR Code Found", "View", "Scan Success"},
        {redirects.url("/short").toString(), "QR Code Found", "View Program", "Scan Success {Scanned: Program}"},
        {redirects.url("/loop").toString(), "Invalid QR Code", "Retry", "Scan Fail {Scanned: Link}"},
        {redirects.url("/elsewhere").toString(), "Invalid QR Code", "Retry", "Scan Fail {Scanned: Link}"},
        {"http://127.0.0.1:1/remixes/7", "Invalid QR Code", "Retry", "Scan Fail {Scanned: Link}"},
        {"WIFI:S:home;P:secret;;", "Invalid QR Code", "Retry", "Scan Fail {Scanned: Text}"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Drops what opening or the row before reported, so the comparison below sees this row's
        // event alone.
        takeEvents();
        scan(c.text);
        ASSERT_TRUE(alert());
        EXPECT_FALSE(scanning()) << "a found code stops the scanning";
        EXPECT_EQ(alert()->headerLabel()->text(), c.title);
        EXPECT_EQ(buttonTitle(), c.button);
        // The client records names and values in lower case, so "Scan Fail {Scanned: Link}" is
        // compared as "scan fail {scanned: link}".
        EXPECT_EQ(takeEvents().toStdString(), c.event.toLower().toStdString()) << "the scanned text never goes out";
        // Both ways out close the alert and must start the scanning again, which the next row's
        // scan() depends on.
        if (c.button == "Retry") {
            if (c.text.startsWith("WIFI")) screenshot(*window, "qr-reader-invalid");
            press();
            EXPECT_TRUE(scanning());
        } else {
            // Calls the alert's dismiss block directly, the way out that does not go through its
            // button.
            alert()->dismissBlock()();
            settle();
            EXPECT_TRUE(scanning()) << "leaving the alert scans again";
        }
    }
    int loops = 0;
    // Looks at all the requests the rows sent to the loopback server, whichever row caused them.
    for (const RedirectServer::Request& request : redirects.requests) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_TRUE(request.headers.contains("accept: application/json"));
        EXPECT_FALSE(request.headers.contains("cookie"));
        // The comparison counts as 1 for a request to /loop and 0 for another path.
        loops += request.path == "/loop";
    }
    EXPECT_EQ(loops, 11) << "the first request and ten redirects";
    // No View button was pressed in the loop, so finding a good code alone must neither store a
    // link nor tell the opener.
    EXPECT_FALSE(importer.hasDeepLink());
    EXPECT_EQ(opener.scanned, 0);
}

// Calls followUrlString() directly, past the camera and the alerts, to see what its callback
// receives and how often.
TEST_F(QRCodeReader, AFollowFinishesOnceWithTheServicesAddressOrNothing) {
    // Two permanent redirects of different kinds in one chain, 301 and then 308, and both must be
    // followed.
    redirects.redirect("/card", redirects.url("/card-hop"), 301);
    redirects.redirect("/card-hop", QUrl("https://www.example.org/remixes/7"), 308);
    struct Case {
        QString text;
        std::optional<QUrl> url;
    };
    // An empty result stands for the failures alike: a path with no scripted answer, an address
    // that can't be reached and text that is no link.
    const Case cases[] = {
        {"https://www.example.org/vorins/space/9", QUrl("https://www.example.org/vorins/space/9")},
        {redirects.url("/card").toString(), QUrl("https://www.example.org/remixes/7")},
        {redirects.url("/nowhere").toString(), std::nullopt},
        {"http://127.0.0.1:1/remixes/7", std::nullopt},
        {"just words", std::nullopt},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        int finished = 0;
        std::optional<QUrl> url;
        reader->followUrlString(c.text, [&](const std::optional<QUrl>& result) {
            ++finished;
            url = result;
        });
        spinUntil([&] {
            settle();
            return finished > 0;
        });
        // More time passes after the first callback so that a late second one would still be
        // counted.
        advance(60);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(url, c.url);
    }
}

TEST_F(QRCodeReader, TheViewButtonHandsTheLinkOnAndCloses) {
    open();
    scan("https://www.example.org/remixes/7-square-dance");
    screenshot(*window, "qr-reader-found");
    press();
    EXPECT_EQ(importer.contentType(), DeepLinkImporter::Program);
    // The identifier is the part before the title's words: "7-square-dance" gives "7".
    EXPECT_EQ(importer.contentIdentifier(), "7");
    EXPECT_EQ(opener.scanned, 1);
    EXPECT_TRUE(window->presentations().presentedControllers().isEmpty()) << "the reader closed";
    advance(1);
    // A deferred deletion is a posted event, so it is sent by hand before the pointer to the
    // reader is expected to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(reader);
    EXPECT_FALSE(window->findChild<ToastView*>()) << "its toast went with it";

    // An address of the service that is no program or activity leaves nothing pending.
    open();
    scan("https://www.example.org/about");
    press();
    // The test itself clears nothing after the first scan, so the pending program 7 must be gone
    // as well.
    EXPECT_FALSE(importer.hasDeepLink());
    EXPECT_EQ(opener.scanned, 2);
}

TEST_F(QRCodeReader, WithoutACameraItSaysSoAndKeepsItsHelp) {
    // The factory reads this when the reader asks for its camera, so it has to come before open().
    cameraAvailable = false;
    open();
    ASSERT_TRUE(reader->reader());
    EXPECT_FALSE(reader->reader()->hasCamera());
    EXPECT_TRUE(reader->reader()->noCameraLabel()->isVisible());
    EXPECT_EQ(reader->reader()->noCameraLabel()->text(), "No camera was found.");
    screenshot(*window, "qr-reader-no-camera");
    reader->pressedHelp();
    settle();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->headerLabel()->text(), "Kuldar Quev QR Codes");
    press();
    // Closing must work with no scan made, and leave nothing presented.
    reader->pressedClose();
    settle();
    EXPECT_TRUE(window->presentations().presentedControllers().isEmpty());
}

}  // namespace
}  // namespace kuldar::test
