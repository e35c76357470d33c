#pragma once

#include "app/program/editor/RibbonActionModel.h"

#include <QList>
#include <QString>

#include <optional>

class QJsonValue;

namespace kuldar {

// One key of the text-canvas ribbon, as the ribbon data file "TextCanvasRibbonData.json" of the
// resource bundle describes it: a JSON array of key objects
//   {"displayString": "(", "action": {"command_type": "insert", "command": "("},
//    "fontOffset": 0, "transform": 0, "onlyGrouped": false, "extraOptions": [ key objects ]}
// where only "displayString" and "action" are required. Extra options open on a long press; their
// own extra options only show as hint labels on the option's key.
struct TextCanvasRibbonModel {
    static inline const QString resourceName = QStringLiteral("TextCanvasRibbonData");

    QString displayString;
    RibbonActionModel action;
    // None when the key has no group; an empty group is still a group (its key shows an empty
    // hint strip and a long press opens an empty row).
    std::optional<QList<TextCanvasRibbonModel>> extraOptions;
    unsigned fontOffset = 0;  // points added to the label's size
    int transform = 0;        // the label's rotation in degrees, clockwise
    bool onlyGrouped = false;  // left out where the ribbon is one flat row

    // The keys of the bundle's data file, in file order, read afresh on every call. A missing or
    // unreadable file gives no keys; a key (or extra option) that does not map is left out. Each
    // problem is logged.
    static QList<TextCanvasRibbonModel> canvasRibbonModel();
    // The keys of one JSON document, as canvasRibbonModel() reads it; `source` names it in the log.
    static QList<TextCanvasRibbonModel> listFromJson(const QByteArray& json, const QString& source);
    // One key object; none with the reason in `problem` when it does not map. Extra options that
    // do not map are left out of the key and reported in `dropped`.
    static std::optional<TextCanvasRibbonModel> fromJson(const QJsonValue& value, QString* problem = nullptr,
                                                         QStringList* dropped = nullptr);

    // The keys as one flat row (no long-press groups): each key followed by those of its extra
    // options that are not only grouped, every key of the row without extra options.
    static QList<TextCanvasRibbonModel> flatRow(const QList<TextCanvasRibbonModel>& models);

    // Written out: a defaulted comparison would ask whether the list of options compares while
    // this very comparison is being defined.
    friend bool operator==(const TextCanvasRibbonModel& a, const TextCanvasRibbonModel& b);
};

}  // namespace kuldar
