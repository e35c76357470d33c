#pragma once

#include "app/tools/school/SchoolFaults.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace kuldar {

// The fault switches as people write them, one form for the control route, the command line and
// the faults file:
//   {"kind": "fail" | "drop" | "slow" | "garbage" | "refuse", "path": "/api/v1/login/",
//    "method": "POST", "status": 503, "code": 0, "delay_ms": 5000, "count": 2,
//    "body": "truncated" | "types" | "html"}
// On the command line the same fields as "kind=fail,path=/api/v1/login/,status=503"; a faults
// file holds a JSON array of them.
namespace SchoolFaultRule {

struct Parsed {
    QList<SchoolFault> faults;
    QString error;  // empty when every fault was understood
};

Parsed fromJson(const QJsonObject& rule);
Parsed fromText(const QString& rule);
// A faults file's text: an array of faults (an empty file or array switches every fault off).
Parsed fromFileText(const QByteArray& text);

}  // namespace SchoolFaultRule

}  // namespace kuldar
