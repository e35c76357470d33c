/*
 * One widget screen that plays the container's client, a drawer's content, program details and the
 * QR code reader at once. The container reaches it through whichever interface it needs; the
 * setters merely store what they get, and the plain getters give it back for a test to compare.
 */
#pragma once

#include "app/browse/lists/ProgramDetailsScreen.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/screens/DrawerContentReceiver.h"
#include "app/ui/screens/KDRQRCodeReaderScreen.h"
#include "app/ui/screens/NavContainerDelegate.h"

#include <QPointer>
#include <QVariant>

#include <memory>

namespace kuldar::test {

// A section's screen, a drawer's top screen or the connection screens as the container's tests
// see them: a name, and whatever the container hands over.
class FakeSection : public AppViewController,
                    public NavContainerClient,
                    public DrawerContentReceiver,
                    public ProgramDetailsScreen,
                    public KDRQRCodeReaderScreen {
    Q_OBJECT
public:
    explicit FakeSection(const QString& screenName, QWidget* parent = nullptr);

    std::optional<QString> analyticsScreenTitle() const override { return screenName_; }
    QString screenName() const { return screenName_; }

    // Kept as a raw pointer and not owned: it does not turn null when the delegate goes away.
    void setNavContainerDelegate(NavContainerDelegate* delegate) override { navDelegate_ = delegate; }
    NavContainerDelegate* navContainerDelegate() const { return navDelegate_; }
    void setDrawerContent(const QVariant& content) override { content_ = content; }
    QVariant content() const { return content_; }
    // Read back through program(); content() returns what setDrawerContent stored.
    void setContent(const std::shared_ptr<ContentModel>& content) override { program_ = content; }
    std::shared_ptr<ContentModel> program() const { return program_; }
    void setIsMyPrograms(bool value) override { isMyPrograms_ = value; }
    bool isMyPrograms() const { return isMyPrograms_; }
    void setDelegate(QObject* delegate) override { delegate_ = delegate; }
    QObject* delegate() const { return delegate_; }

private:
    QString screenName_;
    NavContainerDelegate* navDelegate_ = nullptr;
    QVariant content_;
    std::shared_ptr<ContentModel> program_;
    // Starts true, so a false read back proves that the container made the call.
    bool isMyPrograms_ = true;
    QPointer<QObject> delegate_;
};

}  // namespace kuldar::test
