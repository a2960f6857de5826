// SPDX-License-Identifier: GPL-3.0-or-later
// Draws each window of the program as it opens, and the solution window just
// after a hit, into PNG files of the directory named on the command line:
// papilou_screenshots OUTPUT_DIR
//
// The windows are those of the runtime, with the program's pictures and
// fonts, on Qt's offscreen platform: the same pictures on every desktop. The
// window manager's frame is left out; the menu bar is in.
#include "Formhelp.h"
#include "fonts.h"
#include "formacceuil.h"
#include "formpetite.h"
#include "formpropos.h"
#include "runtime/program.h"
#include "runtime/testing.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

QWidget* shownWindow(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

// The window as the program has just opened it, its Load handler run and
// its events delivered.
QWidget* open(runtime::Program& program, const runtime::WindowDef& def) {
    runtime::testing::start(program, def);
    QApplication::processEvents();
    return shownWindow(def.name);
}

// A press and a release of the left button at a pixel of a picture box's
// picture, given to the control there as the window system gives them.
void clickPicture(QWidget* window, const char* box, QPoint at) {
    QWidget* frame = window->findChild<QWidget*>(QLatin1String(box));
    QWidget* client = frame->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    const QPoint inWindow = client->mapTo(window, at);
    QWidget* target = window->childAt(inWindow);
    const QPointF local = target->mapFrom(window, inWindow);
    const QPointF global = window->mapToGlobal(inWindow);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
}

bool save(QWidget* window, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    if (!window || !window->grab().toImage().save(path, "PNG")) {
        std::fprintf(stderr, "papilou_screenshots: cannot draw %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: papilou_screenshots OUTPUT_DIR\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program does: no desktop theme or fonts, whatever desktop runs this.
    QApplication::setDesktopSettingsAware(false);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Papilou"));
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "papilou_screenshots: cannot make %s\n", argv[1]);
        return 1;
    }
    // Time stands still: the picture after a hit is the moment of the answer.
    runtime::Program program(programFonts(), std::make_unique<runtime::testing::ManualClock>());
    bool ok = true;
    QWidget* solution = open(program, formacceuilDefinition());
    ok &= save(solution, dir, QStringLiteral("formacceuil"));
    if (solution) {
        // The tip of the tongue, in Label15: a hit.
        clickPicture(solution, "pctlangue", QPoint(75, 171));
        ok &= save(solution, dir, QStringLiteral("formacceuil-hit"));
    }
    ok &= save(open(program, formpetiteDefinition()), dir, QStringLiteral("formpetite"));
    ok &= save(open(program, FormhelpDefinition()), dir, QStringLiteral("Formhelp"));
    ok &= save(open(program, formproposDefinition()), dir, QStringLiteral("formpropos"));
    return ok ? 0 : 1;
}
