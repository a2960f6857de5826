// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the program for a test: its four windows on a hand-driven clock,
// started in one of them as a fresh run is, with the runtime's errors
// recorded instead of shown.
#pragma once

#include "Module1.h"
#include "fonts.h"
#include "runtime/program.h"
#include "runtime/testing.h"
#include "support/definitions.h"
#include "support/windows.h"

#include <QApplication>
#include <QScreen>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

namespace support {

// The program's windows that are on the screen.
inline QList<QWidget*> shownProgramWindows() {
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (programWindows.contains(w->objectName()) && w->isVisible())
            shown << w;
    return shown;
}

class Session {
public:
    // Started in the window `startup`, on a screen of the given size in
    // pixels (the test platform's own by default), after `prepare` has done
    // what it does to the program.
    explicit Session(const QString& startup = QStringLiteral("formacceuil"),
                     std::optional<QSize> screenPx = std::nullopt,
                     const std::function<void(runtime::Program&)>& prepare = {}) {
        // The program's only globals: each session starts as a fresh run does.
        Module1::compteur = 0;
        Module1::hautfenetre = 0;
        Module1::gauchefenetre = 0;
        auto clock = std::make_unique<runtime::testing::ManualClock>();
        clock_ = clock.get();
        program_ = std::make_unique<runtime::Program>(programFonts(), std::move(clock));
        runtime::testing::setErrorReporter(*program_, [this](const runtime::Error& e) {
            errors << QStringLiteral("%1: %2").arg(e.number()).arg(QString::fromUtf8(e.what()));
        });
        screen_ = QGuiApplication::primaryScreen()->geometry().size();
        if (screenPx)
            setScreen(*screenPx);
        startup_ = startup;
        if (prepare)
            prepare(*program_);
        runtime::testing::start(*program_, definitionOf(startup));
        settle();
    }
    explicit Session(QSize screenPx) : Session(QStringLiteral("formacceuil"), screenPx) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    runtime::Program& program() const { return *program_; }
    runtime::testing::ManualClock& clock() const { return *clock_; }

    // The one window of the program on the screen, or null.
    QWidget* window() const {
        const QList<QWidget*> shown = shownProgramWindows();
        return shown.size() == 1 ? shown.front() : nullptr;
    }
    // The program's instance of the window of that name.
    runtime::Form& form(const QString& name) const { return program_->form(definitionOf(name)); }
    // That of the window on the screen; the startup window's when none is.
    runtime::Form& form() const {
        const QWidget* w = window();
        return form(w ? w->objectName() : startup_);
    }

    QSize screenTwips() const { return screen_ * 15; }
    void setScreen(QSize px) {
        screen_ = px;
        runtime::testing::setScreenSize(*program_, px.width(), px.height());
    }

    // What the event loop does between two events of the user: queued calls,
    // deferred deletions, the showing and activation of a window just shown.
    void settle() const {
        // A window hidden by a handler leaves the screen once the one shown
        // in its place is on it.
        (void)QTest::qWaitFor([] { return shownProgramWindows().size() <= 1; });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (QWidget* w = window()) {
            (void)QTest::qWaitForWindowExposed(w);
            (void)QTest::qWaitForWindowActive(w, 500);
        }
    }

    // The controls of the window on the screen.
    bool shown(const char* control) const {
        return support::isShown(window(), QLatin1String(control));
    }
    QWidget* widget(const char* control) const {
        return support::controlOf(window(), QLatin1String(control));
    }
    bool timerOn(const char* timer) const {
        return form().control<runtime::Timer>(timer).enabled();
    }
    runtime::Color backColor(const char* label) const {
        return form().control<runtime::Label>(label).backColor();
    }

    // A click at a point of the tongue, in twips inside pctlangue's client area.
    void clickTongue(int x, int y) const { support::clickTwips(window(), "pctlangue", x, y); }
    void advance(int ms) const { clock_->advance(ms); }

    QStringList errors;

private:
    runtime::testing::ManualClock* clock_ = nullptr;
    std::unique_ptr<runtime::Program> program_;
    QSize screen_;
    QString startup_;
};

} // namespace support
