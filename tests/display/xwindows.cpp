// SPDX-License-Identifier: GPL-3.0-or-later
#include "xwindows.h"

#include <QRegularExpression>

namespace display {

namespace {

int field(const QString& text, const QString& name) {
    const QRegularExpression re(QRegularExpression::escape(name) + QStringLiteral(":\\s*(-?\\d+)"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

std::optional<XWindow> describe(const XSession& x, const QString& id) {
    int status = 0;
    const QString info = QString::fromUtf8(x.tool("xwininfo", {"-id", id}, &status));
    if (status != 0 || !info.contains(QLatin1String("IsViewable")))
        return std::nullopt;
    XWindow w;
    w.id = id;
    w.title = QString::fromUtf8(x.tool("xdotool", {"getwindowname", id})).trimmed();
    w.client = QRect(field(info, "Absolute upper-left X"), field(info, "Absolute upper-left Y"),
                     field(info, "Width"), field(info, "Height"));
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    const QString extents =
        QString::fromUtf8(x.tool("xprop", {"-id", id, "_NET_FRAME_EXTENTS"})).section('=', 1);
    const QStringList e = extents.split(',', Qt::SkipEmptyParts);
    if (e.size() == 4)
        w.frame = QMargins(e[0].trimmed().toInt(), e[2].trimmed().toInt(), e[1].trimmed().toInt(),
                           e[3].trimmed().toInt());
    return w;
}

} // namespace

QList<XWindow> visibleWindows(const XSession& x, qint64 pid) {
    QList<XWindow> windows;
    const QString ids = QString::fromUtf8(
        x.tool("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)}));
    for (const QString& id : ids.split('\n', Qt::SkipEmptyParts))
        if (auto w = describe(x, id.trimmed()))
            windows << *w;
    return windows;
}

std::optional<XWindow> waitForWindow(const XSession& x, qint64 pid, const QString& title,
                                     int timeoutMs) {
    std::optional<XWindow> found;
    std::optional<XWindow> before;
    waitUntil(
        [&] {
            const QList<XWindow> shown = visibleWindows(x, pid);
            found.reset();
            if (shown.size() == 1 && shown.front().title == title && !shown.front().frame.isNull())
                found = shown.front();
            // At rest: the same place twice running, as the window manager
            // may still be moving a window just mapped.
            const bool still =
                found && before && found->client == before->client && found->frame == before->frame;
            before = found;
            return still;
        },
        timeoutMs);
    return found && before ? found : std::nullopt;
}

void click(const XSession& x, QPoint screen) {
    x.tool("xdotool", {"mousemove", "--sync", QString::number(screen.x()),
                       QString::number(screen.y()), "click", "1"});
}

void typeKeys(const XSession& x, const QStringList& keys) {
    x.tool("xdotool", QStringList{"key", "--delay", "20"} + keys);
}

void activate(const XSession& x, const XWindow& w) {
    x.tool("xdotool", {"windowactivate", "--sync", w.id});
}

std::optional<XWindow> keysToWindow(const XSession& x, qint64 pid, const QStringList& keys,
                                    const QString& title) {
    if (!keys.isEmpty())
        typeKeys(x, keys);
    auto w = waitForWindow(x, pid, title);
    if (w)
        activate(x, *w);
    return w;
}

void closeByWindowManager(const XSession& x, const XWindow& w) {
    x.tool("wmctrl", {"-i", "-c", w.id});
}

} // namespace display
