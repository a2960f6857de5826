// SPDX-License-Identifier: GPL-3.0-or-later
// Keys typed to a window by name, as the keyboard sends them: "Down",
// "Shift+Left", "Keypad+Up", "Ctrl+Down", "Alt+A", "Space", "Enter", "Tab",
// "Backtab", "Alt+F", "Alt+Question" ("?"), "F1", each with a count if
// repeated ("Left*3"), separated by spaces.
#pragma once

#include "support/windows.h"

#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace support {

// False, and nothing typed, if a name is not one of these.
inline bool typeKeys(QWidget* window, const QString& keys) {
    static const QHash<QString, Qt::Key> named = {
        {"Left", Qt::Key_Left},
        {"Right", Qt::Key_Right},
        {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},
        {"Space", Qt::Key_Space},
        {"Tab", Qt::Key_Tab},
        {"Backtab", Qt::Key_Backtab},
        {"Enter", Qt::Key_Return},
        {"A", Qt::Key_A},
        {"C", Qt::Key_C},
        {"F", Qt::Key_F},
        {"Question", Qt::Key_Question},
        {"F1", Qt::Key_F1},
    };
    static const QHash<QString, Qt::KeyboardModifier> modifiers = {
        {"Shift", Qt::ShiftModifier},
        {"Ctrl", Qt::ControlModifier},
        {"Alt", Qt::AltModifier},
        {"Keypad", Qt::KeypadModifier},
    };
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers held;
        int times;
    };
    QList<Press> presses;
    for (const QString& word : keys.split(' ', Qt::SkipEmptyParts)) {
        const QStringList counted = word.split('*');
        QStringList parts = counted.at(0).split('+');
        const Qt::Key key = named.value(parts.takeLast(), Qt::Key_unknown);
        Qt::KeyboardModifiers held;
        for (const QString& m : parts) {
            if (!modifiers.contains(m))
                return false;
            held |= modifiers.value(m);
        }
        if (key == Qt::Key_unknown)
            return false;
        presses.append({key, held, counted.size() > 1 ? counted.at(1).toInt() : 1});
    }
    for (const Press& p : presses)
        for (int n = 0; n < p.times; ++n)
            typeKey(window, p.key, p.held);
    return true;
}

// The arrows that take a keyboard point from `from` to `to`: 5 pixels a
// press, then 1 with Shift.
inline QString arrowsBetween(QPoint from, QPoint to) {
    QStringList keys;
    const auto axis = [&keys](int d, const char* less, const char* more) {
        const QString name = QLatin1String(d < 0 ? less : more);
        const int n = d < 0 ? -d : d;
        if (n / 5)
            keys << QStringLiteral("%1*%2").arg(name).arg(n / 5);
        if (n % 5)
            keys << QStringLiteral("Shift+%1*%2").arg(name).arg(n % 5);
    };
    axis(to.x() - from.x(), "Left", "Right");
    axis(to.y() - from.y(), "Up", "Down");
    return keys.join(' ');
}

} // namespace support
