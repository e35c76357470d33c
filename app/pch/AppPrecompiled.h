// The Qt headers nearly every application file includes, compiled once for all application
// libraries (and once more, with the test flags, for the application's tests).
#pragma once

#include <QDebug>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <memory>
