// SPDX-License-Identifier: GPL-3.0-or-later
// What every runtime test shares: a program on a hand-driven clock whose
// errors are recorded instead of shown, a log that the fixture windows'
// handlers write to, and a script that tells a handler what to do.
#pragma once

#include "runtime/program.h"
#include "runtime/testing.h"
#include "support/windows.h"

#include <QApplication>
#include <QHash>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace fixture {

// A rectangle of x, y, w and h pixels, as a definition holds it: in twips,
// 15 to the pixel.
constexpr runtime::Rect fromPixels(int x, int y, int w, int h) {
    return {x * 15, y * 15, w * 15, h * 15};
}

// "&Fichier" holding "&Quitter", the menu of the fixture windows that have one.
inline const runtime::MenuDef fileMenu{"mnufich", "&Fichier", {{"mnuquit", "&Quitter"}}};

// A window of 100 x 100 pixels at (100, 100) on the screen, titled by its
// name, holding these controls: what a test of a few controls needs.
inline runtime::WindowDef
smallWindow(const char* name, std::vector<runtime::ControlDef> controls,
            std::function<std::vector<runtime::Binding>()> bindings = {}) {
    return {.name = name,
            .title = name,
            .clientWidth = 1500,
            .clientHeight = 1500,
            .left = 1500,
            .top = 1500,
            .controls = std::move(controls),
            .bindings = std::move(bindings)};
}

// The fonts of the fixture programs: a narrow sans for the buttons and menus,
// and stand-ins for a face that may be missing.
inline const runtime::Fonts& fonts() {
    static const runtime::Fonts given{
        .standard = {.family = "Liberation Sans", .points = 8.25},
        .standIns = {{"Comic Sans MS", {"Comic Neue", "DejaVu Sans"}}},
    };
    return given;
}

// What the handlers did, in order.
inline QStringList& log() {
    static QStringList entries;
    return entries;
}
inline void note(const QString& entry) {
    log().append(entry);
}

// What a handler does besides noting its name, keyed by that name
// ("window.control" or "window.Load"); set by each test.
inline QHash<QString, std::function<void()>>& script() {
    static QHash<QString, std::function<void()>> steps;
    return steps;
}

// The handler bound to one event: it notes its key, then runs its script.
inline std::function<void()> act(const QString& key) {
    return [key] {
        note(key);
        const auto step = script().value(key);
        if (step)
            step();
    };
}

// One runtime error as the reporter saw it.
struct Reported {
    int number;
    QString message;
};

// One program of the tests: on a manual clock, its errors recorded. Each
// test function makes its own, so that nothing of one test reaches another.
struct Run {
    runtime::testing::ManualClock* clock = nullptr;
    std::unique_ptr<runtime::Program> program;
    QList<Reported> errors;
    // What the reporter does besides recording, while it "shows" the message.
    std::function<void()> whileReporting;

    Run() {
        log().clear();
        script().clear();
        auto manual = std::make_unique<runtime::testing::ManualClock>();
        clock = manual.get();
        program = std::make_unique<runtime::Program>(fonts(), std::move(manual));
        current() = this;
        runtime::testing::setErrorReporter(*program, [this](const runtime::Error& e) {
            errors.append({e.number(), QString::fromUtf8(e.what())});
            if (whileReporting)
                whileReporting();
        });
    }
    ~Run() {
        current() = nullptr;
        program.reset();
        script().clear();
        // Let Qt finish deleting what the program left for later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    runtime::Form& form(const runtime::WindowDef& def) { return program->form(def); }

    static Run*& current() {
        static Run* run = nullptr;
        return run;
    }
};

// The time on the current run's clock, in ms.
inline long long now() {
    return Run::current() ? Run::current()->clock->now() : -1;
}

// The shown top-level widget of the window of that name, waited for until
// Qt has exposed it.
inline QWidget* shown(const char* name) {
    QWidget* w = support::shownWindow(QString::fromUtf8(name));
    if (w && !QTest::qWaitForWindowExposed(w))
        return nullptr;
    return w;
}

// The window of that definition loaded and shown, waited for until Qt has
// exposed and activated it; null if it never is.
inline QWidget* showActive(Run& run, const runtime::WindowDef& def) {
    runtime::Form& form = run.form(def);
    form.load();
    form.show();
    QWidget* w = shown(def.name);
    if (w && !QTest::qWaitForWindowActive(w))
        return nullptr;
    return w;
}

// A point given in pixels of a container's client area (the window's own
// when container is empty), in the window's coordinates.
inline QPoint at(QWidget* window, int x, int y, const QString& container = {}) {
    return support::clientOf(window, container)->mapTo(window, QPoint(x, y));
}

} // namespace fixture
