// Finding a loaded window's widgets and sending it input as a user would:
// through the top-level window, so that Qt routes it.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace support {

// The shown top-level widget of the window of that name, or null.
inline QWidget* shownWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// The client area (where children sit) of a picture box, or the window's own.
inline QWidget* clientOf(QWidget* window, const QString& container = {}) {
    if (container.isEmpty())
        return window->findChild<QWidget*>(QStringLiteral("client"));
    QWidget* box = window->findChild<QWidget*>(container);
    return box ? box->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The widget of a window's control of that name, or null.
inline QWidget* controlOf(QWidget* window, const QString& name) {
    return window->findChild<QWidget*>(name);
}

// Whether a control is drawn: shown itself and inside shown containers.
inline bool isShown(QWidget* window, const QString& name) {
    QWidget* w = controlOf(window, name);
    return w && w->isVisibleTo(window);
}

// A point given in twips inside a container's client area, in window pixels.
inline QPoint twipsToWindow(QWidget* window, const QString& container, int x, int y) {
    QWidget* client = clientOf(window, container);
    return client->mapTo(window, QPoint(x / 15, y / 15));
}

inline void clickAt(QWidget* window, QPoint at) {
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

inline void clickTwips(QWidget* window, const QString& container, int x, int y) {
    clickAt(window, twipsToWindow(window, container, x, y));
}

} // namespace support
