#pragma once

#include "app/ui/screens/NavContainerDelegate.h"
#include "app/shell/startup/StartupPlaceholderScreen.h"

#include <QPointer>

namespace kuldar {

// A section's screen (or the driving screen, a details drawer, the QR reader) whose subsystem is
// not built yet: it names what will come there and takes the container's calls, so the main
// screens work end to end while the sections are built one by one.
class NavSectionPlaceholder : public StartupPlaceholderScreen, public NavContainerClient {
    Q_OBJECT
public:
    NavSectionPlaceholder(const QString& screenName, const QString& whatComes, QWidget* parent = nullptr);

    std::optional<QString> analyticsScreenTitle() const override { return screenName_; }
    QString screenName() const { return screenName_; }

    void setNavContainerDelegate(NavContainerDelegate* delegate) override { delegate_ = delegate; }
    NavContainerDelegate* navContainerDelegate() const { return delegate_; }
    // The driving screen's mode (1: driving from the main screens) and its opener.
    int drivingMode() const { return drivingMode_; }
    void setDrivingMode(int mode) { drivingMode_ = mode; }
    QObject* delegate() const { return opener_; }
    void setDelegate(QObject* opener) { opener_ = opener; }
    // What the container handed over for the details drawers.
    QVariant content() const { return content_; }
    void setContent(const QVariant& content) { content_ = content; }
    bool isMyPrograms() const { return isMyPrograms_; }
    void setIsMyPrograms(bool value) { isMyPrograms_ = value; }

private:
    QString screenName_;
    NavContainerDelegate* delegate_ = nullptr;
    QPointer<QObject> opener_;
    QVariant content_;
    int drivingMode_ = 0;
    bool isMyPrograms_ = true;
};

}  // namespace kuldar
