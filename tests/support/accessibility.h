// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's accessibility switched on for a test, as a screen reader switches it
// on, with what the program tells assistive technology recorded instead of
// sent: the events, and the tree of accessible objects of a window.
//
// The offscreen platform has no assistive technology to switch it on, and
// Qt offers no public call that does: this goes through the platform's own
// accessibility, as Qt's tests do.
#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>

namespace support {

// One event as assistive technology would have got it: what it says of its
// object at that moment. Told is false for an event of an object that Qt
// has no valid interface for: it tells assistive technology nothing.
// An announcement's name is its text.
struct AccessibleEvent {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    QPointer<QObject> object; // null once the object is gone
    bool told;
    QString description = {};
};

class AccessibilityRecorder {
public:
    AccessibilityRecorder() {
        log().clear();
        previous_ = QAccessible::installUpdateHandler(record);
        platform()->setActive(true);
    }
    ~AccessibilityRecorder() {
        platform()->setActive(false);
        QAccessible::installUpdateHandler(previous_);
        log().clear();
    }
    AccessibilityRecorder(const AccessibilityRecorder&) = delete;
    AccessibilityRecorder& operator=(const AccessibilityRecorder&) = delete;

    const QList<AccessibleEvent>& events() const { return log(); }
    void clear() { log().clear(); }

    // What a screen reader presents as the program's announcements: from Qt
    // 6.8 on, the text of each announcement; before, the name of each object
    // of the notification role at the moment it is shown.
    QStringList announcements() const {
        QStringList heard;
        for (const AccessibleEvent& e : log())
            if (isAnnouncement(e))
                heard << e.name;
        return heard;
    }
    // What a screen reader says of each object told as the focus that it did
    // not have already, "name: description"; of a focus told again, nothing.
    // The focus as the log begins, if known.
    QStringList newFocus(QObject* focus = nullptr) const {
        QStringList read;
        for (const AccessibleEvent& e : log()) {
            if (e.type != QAccessible::Focus || e.object == focus)
                continue;
            focus = e.object;
            read << e.name + ": " + e.description;
        }
        return read;
    }
    static bool isAnnouncement(const AccessibleEvent& e) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        return e.type == QAccessible::Announcement;
#else
        return e.type == QAccessible::ObjectShow && e.role == QAccessible::Notification;
#endif
    }

private:
    static QPlatformAccessibility* platform() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    static QList<AccessibleEvent>& log() {
        static QList<AccessibleEvent> events;
        return events;
    }
    static void record(QAccessibleEvent* event) {
        QAccessibleInterface* object = event->accessibleInterface();
        QString name = object ? object->text(QAccessible::Name) : QString();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement)
            name = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
        log().append({event->type(), object ? object->role() : QAccessible::NoRole, name,
                      event->object(), object != nullptr,
                      object ? object->text(QAccessible::Description) : QString()});
    }

    QAccessible::UpdateHandler previous_ = nullptr;
};

// One accessible object of a tree, as a screen reader walks it.
struct AccessibleNode {
    int depth;
    QAccessible::Role role;
    QString name;
    QString description;
    QAccessible::State state;
    QObject* object;
};

// The accessible objects of a window, its own first, each before its
// children.
inline QList<AccessibleNode> accessibleTree(QWidget* window) {
    QList<AccessibleNode> nodes;
    const std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* i,
                                                                     int depth) {
        if (!i || !i->isValid() || depth > 20)
            return;
        nodes.append({depth, i->role(), i->text(QAccessible::Name),
                      i->text(QAccessible::Description), i->state(), i->object()});
        for (int k = 0; k < i->childCount(); ++k)
            walk(i->child(k), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(window), 0);
    return nodes;
}

} // namespace support
