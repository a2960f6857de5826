// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenreadersetting.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QStringList>
#include <QVariantMap>

namespace runtime::detail {

namespace {

const char* const service = "org.a11y.Bus";
const char* const path = "/org/a11y/bus";
const char* const properties = "org.freedesktop.DBus.Properties";
const char* const status = "org.a11y.Status";
const char* const enabled = "ScreenReaderEnabled";

class ScreenReaderSetting : public QObject {
    Q_OBJECT
public:
    explicit ScreenReaderSetting(std::function<void(bool)> told) : told_(std::move(told)) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            tellLater(false);
            return;
        }
        bus.connect(QString::fromLatin1(service), QString::fromLatin1(path),
                    QString::fromLatin1(properties), QStringLiteral("PropertiesChanged"), this,
                    SLOT(changed(QString, QVariantMap, QStringList)));
        QDBusMessage get =
            QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                           QString::fromLatin1(properties), QStringLiteral("Get"));
        get << QString::fromLatin1(status) << QString::fromLatin1(enabled);
        // Asked of a launcher that runs: none is started to answer it.
        get.setAutoStartService(false);
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(get), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* call) {
                    const QDBusPendingReply<QDBusVariant> reply = *call;
                    call->deleteLater();
                    // A change told meanwhile is newer.
                    if (!known_)
                        tell(!reply.isError() && reply.value().variant().toBool());
                });
    }

private slots:
    void changed(const QString& interface, const QVariantMap& values, const QStringList&) {
        const auto value = values.find(QString::fromLatin1(enabled));
        if (interface == QLatin1String(status) && value != values.end())
            tell(value->toBool());
    }

private:
    void tell(bool on) {
        known_ = true;
        told_(on);
    }
    void tellLater(bool on) {
        QMetaObject::invokeMethod(
            this, [this, on] { tell(on); }, Qt::QueuedConnection);
    }

    std::function<void(bool)> told_;
    bool known_ = false;
};

} // namespace

std::unique_ptr<QObject> followScreenReaderSetting(std::function<void(bool on)> told) {
    return std::make_unique<ScreenReaderSetting>(std::move(told));
}

} // namespace runtime::detail

#include "screenreadersetting.moc"
