#pragma once

#include "app/ui/screens/KDRQRCodeReaderScreen.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/screens/AppViewController.h"

#include <QPointer>
#include <QUrl>

#include <functional>
#include <optional>

namespace kuldar {

class DeepLinkParser;
class KDRQRCodeReaderViewController;
class SceneRegistry;
struct QRCodeAlert;

// The QR-code scanning screen: the camera's picture in `qrContainer`, the toast "Looking for a QR
// Code..." while it is up and the help on first use. A scanned code is followed to one of the
// service's addresses (short links by their redirects) and confirmed; its button hands the link to
// the deep-link importer, tells the delegate (KDRQRCodeReaderDelegate) and closes the screen. Every
// other way out of an alert scans again. Registered as "Main" / "QRCodeReaderNavigation", a
// KDRQRNavigationController around it.
class KDRQRCodeReaderContainer : public AppViewController, public KDRQRCodeReaderScreen {
    Q_OBJECT
public:
    static inline const QString navigationScene = QStringLiteral("QRCodeReaderNavigation");
    // The toast stays until the screen goes.
    static constexpr double toastSeconds = 24 * 60 * 60;
    bool shouldAutorotate() const override { return false; }

    // What the screen asks outside itself; the application's where a field is empty.
    struct Services {
        std::function<bool()> seenQRHelpPopUp;
        std::function<bool(const QUrl&)> containsKuldar;
        std::function<QString()> helpArticle;
        DeepLinkParser* importer = nullptr;
    };
    static void installServices(Services services);
    static void registerScenes(SceneRegistry& registry);

    explicit KDRQRCodeReaderContainer(QWidget* parent = nullptr);
    ~KDRQRCodeReaderContainer() override;

    std::optional<QString> analyticsScreenTitle() const override;
    // Weak: the opener, told through KDRQRCodeReaderDelegate when it has it.
    void setDelegate(QObject* delegate) override { delegate_ = delegate; }
    QObject* delegate() const { return delegate_; }

    // Finishes exactly once: with the text's address when it is the service's, else with the first
    // redirect (of a GET without cookies or cache) that is; with nothing otherwise.
    void followUrlString(const QString& text, std::function<void(const std::optional<QUrl>&)> completion);
    void showSuccessAlert(const QUrl& url);
    void showFailureAlert(const QString& scanned);
    void followDeepLink(const QUrl& url);
    void showHelp();
    void addReaderScreen();
    void dismissQRReader();
    void pressedClose();
    void pressedHelp();

    QWidget* qrContainer() const { return qrContainer_; }
    KDRQRCodeReaderViewController* reader() const { return readerVC_; }
    GenericAlertViewController* shownAlert() const { return alert_; }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;

private:
    void codeRead(const QString& text);
    void restartScanning();
    void show(const QRCodeAlert& alert, std::function<void()> button, bool reportEvent);

    QWidget* qrContainer_;
    KDRQRCodeReaderViewController* readerVC_ = nullptr;
    QPointer<QObject> delegate_;
    QPointer<GenericAlertViewController> alert_;
    bool appearedOnce_ = false;
};

}  // namespace kuldar
