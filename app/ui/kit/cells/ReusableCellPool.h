#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace kuldar {

class ReusableCell;

// The cells of a list or grid that are not shown, kept by reuse identifier, and the factories
// that make new ones.
class ReusableCellPool {
public:
    using Factory = std::function<ReusableCell*()>;

    // A later registration under an identifier replaces the earlier.
    void registerFactory(const QString& identifier, Factory factory);
    // A kept cell, else a new one placed in `owner` and watched by `filter`; none (with a
    // warning) when nothing is registered under the identifier.
    ReusableCell* dequeue(const QString& identifier, QWidget* owner, QObject* filter);
    // Hides the cell and keeps it for its identifier.
    void recycle(ReusableCell* cell);

private:
    QHash<QString, Factory> factories_;
    QHash<QString, QList<QPointer<ReusableCell>>> kept_;
};

}  // namespace kuldar
