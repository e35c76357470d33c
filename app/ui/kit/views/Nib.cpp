/*
 * Keeps layout factories by name and hands out Nibs with their own copy of the factory, so
 * removing a name leaves existing Nibs working.
 */
#include "app/ui/kit/views/Nib.h"

#include <QHash>

namespace kuldar {

namespace {
QHash<QString, Nib::Factory>& registry() {
    static QHash<QString, Nib::Factory> nibs;
    return nibs;
}
}  // namespace

void Nib::registerNib(const QString& name, Factory factory) { registry().insert(name, std::move(factory)); }

void Nib::removeNib(const QString& name) { registry().remove(name); }

std::optional<Nib> Nib::nibWithNibName(const QString& name) {
    const auto found = registry().constFind(name);
    // An empty factory counts as unregistered, since calling it would throw.
    if (found == registry().cend() || !*found) return std::nullopt;
    return Nib(name, *found);
}

}  // namespace kuldar
