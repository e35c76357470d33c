#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace kuldar {

// A layout of views built in code and registered by name at start-up, in place of a layout
// file: instantiating it builds a fresh set of its top-level objects for an owner, which the
// layout may connect to its outlets. Main thread only.
class Nib {
public:
    // Builds the top-level objects (none owned by anyone yet), the first one the main view.
    using Factory = std::function<QList<QObject*>(QObject* owner)>;

    // A later registration under the same name replaces the earlier one.
    static void registerNib(const QString& name, Factory factory);
    static void removeNib(const QString& name);
    // None when nothing is registered under the name.
    static std::optional<Nib> nibWithNibName(const QString& name);

    QString name() const { return name_; }
    QList<QObject*> instantiateWithOwner(QObject* owner) const { return factory_(owner); }

private:
    Nib(QString name, Factory factory) : name_(std::move(name)), factory_(std::move(factory)) {}

    QString name_;
    Factory factory_;
};

}  // namespace kuldar
