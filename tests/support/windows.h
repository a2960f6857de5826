// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a loaded window's widgets and sending it input as a user would:
// through the top-level window, so that Qt routes it.
#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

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

inline void clickAt(QWidget* window, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(window->windowHandle(), button, Qt::NoModifier, at);
}

inline void clickTwips(QWidget* window, const QString& container, int x, int y) {
    clickAt(window, twipsToWindow(window, container, x, y));
}

// The middle of a control, in window pixels; hidden controls too, so that a
// test can click where a hidden button would be.
inline QPoint middleOf(QWidget* window, const QString& name) {
    QWidget* w = window->findChild<QWidget*>(name);
    return w ? w->parentWidget()->mapTo(window, w->geometry().center()) : QPoint(-1, -1);
}

// A key as the keyboard sends it: the window system gives it to the window,
// shortcuts first, then to the window's focus widget.
inline void typeKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
}
inline void typeKey(QWidget* window, char key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

// The name of the widget that has the keyboard focus, "nothing" if none has:
// an unnamed widget with the focus reads as an empty name.
inline QString focusName() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("nothing");
}

// A menu item of a window's menu bar, by name.
inline QAction* menuItem(QWidget* window, const QString& name) {
    return window->findChild<QAction*>(name);
}

// Opens the item's menu with a click on its title in the menu bar, then clicks
// the item in the open menu. False if the menu did not open.
inline bool clickMenuItem(QWidget* window, const QString& name) {
    QAction* item = menuItem(window, name);
    auto* menu = item ? qobject_cast<QMenu*>(item->parent()) : nullptr;
    auto* bar = window->findChild<QMenuBar*>();
    if (!menu || !bar)
        return false;
    clickAt(window, bar->mapTo(window, bar->actionGeometry(menu->menuAction()).center()));
    if (QApplication::activePopupWidget() != menu)
        return false;
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      menu->actionGeometry(item).center());
    return true;
}

// Opens a menu with Alt and its title's access key, then types the item's
// access key. False if no menu opened.
inline bool typeMenuItem(QWidget* window, char title, char item) {
    QTest::keyClick(window, title, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    if (!menu)
        return false;
    QTest::keyClick(menu, item);
    return true;
}

} // namespace support
