/*
 * Builds the contents of the reader's alerts as plain values: localized texts, an image name and
 * the analytics event with its properties. Nothing is shown or sent from here; the caller does
 * both with the returned struct. Fields a builder leaves alone stay empty, such as the message and
 * link of a found code.
 */
#include "app/programs/qrcode/QRCodeAlerts.h"

#include "app/analytics/Analytics.h"
#include "app/platform/StringTable.h"
#include "app/programs/deeplink/LinkFollower.h"
#include "app/foundation/util/TrovUrl.h"

namespace kuldar {

namespace {

// Takes a pointer to the member of PropertyValue to report, so callers name the value and the
// lookup stays here. If either the key or the value has no word, the map is empty rather than half
// filled.
QVariantMap scanned(std::optional<QString> PropertyValue::*value) {
    const std::optional<QString> key = Analytics::word(&PropertyKey::scanned);
    const std::optional<QString> word = Analytics::word(value);
    if (!key || !word) return {};
    return {{*key, *word}};
}

}  // namespace

QRCodeAlert QRCodeAlert::found(const QUrl& url) {
    QRCodeAlert alert;
    alert.title = localized(QStringLiteral("QR Code Found"));
    alert.imageName = QStringLiteral("checkMark");
    alert.event = Analytics::word(&EventName::qrcodeScanSuccess);
    // The program test runs first, so an address that passes both tests is offered as a program.
    // One that passes neither gets the plain button and no properties.
    if (TrovUrl::containsProgram(url)) {
        alert.buttonTitle = localized(QStringLiteral("View Program"));
        alert.properties = scanned(&PropertyValue::program);
    } else if (TrovUrl::containsActivity(url)) {
        alert.buttonTitle = localized(QStringLiteral("View Activity"));
        alert.properties = scanned(&PropertyValue::activity);
    } else {
        alert.buttonTitle = localized(QStringLiteral("View"));
    }
    return alert;
}

QRCodeAlert QRCodeAlert::invalid(const QString& scannedText) {
    QRCodeAlert alert;
    alert.title = localized(QStringLiteral("Invalid QR Code"));
    alert.message = localized(QStringLiteral("A valid Kuldar Quev QR code will open an Quev activity or program. Try again with a Kuldar Quev QR code."));
    alert.imageName = QStringLiteral("error");
    alert.linkTitle = localized(QStringLiteral("Learn More"));
    alert.buttonTitle = localized(QStringLiteral("Retry"));
    alert.event = Analytics::word(&EventName::qrcodeScanFail);
    // Trimming keeps a stray space or line break around the code's text from spoiling the parse.
    // StrictMode rejects malformed text, where QUrl's default mode would try to repair it into an
    // address.
    alert.properties = scanned(LinkFollower::isWebAddress(QUrl(scannedText.trimmed(), QUrl::StrictMode)) ? &PropertyValue::link : &PropertyValue::text);
    return alert;
}

QRCodeAlert QRCodeAlert::help() {
    QRCodeAlert alert;
    alert.title = localized(QStringLiteral("Kuldar Quev QR Codes"));
    alert.message = localized(QStringLiteral(
        "Have a Kuldar Quev activity card? Scan the QR code found on your activity card to open its associated program or "
        "activity.\n\nYou may find other instances where Kuldar Quev QR codes are used. Any QR code that opens an Quev program or "
        "activity is a valid Kuldar Quev QR code."));
    alert.imageName = QStringLiteral("scanCode");
    alert.linkTitle = localized(QStringLiteral("Learn More"));
    alert.buttonTitle = localized(QStringLiteral("Got It!"));
    alert.event = Analytics::word(&EventName::qrcodeHelpTapped);
    return alert;
}

}  // namespace kuldar
