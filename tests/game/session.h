// One game from its start: the program on a hand-driven clock, started in a
// game window, with the runtime's errors recorded instead of shown.
#pragma once

#include "Module1.h"
#include "formacceuil.h"
#include "formpetite.h"
#include "runtime/clock.h"
#include "runtime/program.h"
#include "support/windows.h"

#include <QStringList>
#include <QTest>

#include <memory>

namespace game_test {

inline const runtime::WindowDef& definitionOf(const QString& window) {
    return window == QLatin1String("formpetite") ? formpetiteDefinition() : formacceuilDefinition();
}

class Session {
public:
    explicit Session(const QString& startup) {
        // The program's only globals: each session starts as a fresh run does.
        Module1::compteur = 0;
        Module1::hautfenetre = 0;
        Module1::gauchefenetre = 0;
        auto clock = std::make_unique<runtime::ManualClock>();
        clock_ = clock.get();
        program_ = std::make_unique<runtime::Program>(std::move(clock));
        program_->setErrorReporter(
            [this](const runtime::Error& e) { errors << QString::fromUtf8(e.what()); });
        program_->start(definitionOf(startup));
        name_ = startup;
        window_ = support::shownWindow(startup);
        if (window_)
            (void)QTest::qWaitForWindowExposed(window_);
    }

    // The shown window of the game, null if it did not show.
    QWidget* window() const { return window_; }
    runtime::Form& form() const { return program_->form(definitionOf(name_)); }
    runtime::Program& program() const { return *program_; }
    runtime::ManualClock& clock() const { return *clock_; }

    bool shown(const char* control) const {
        return support::isShown(window_, QLatin1String(control));
    }
    QWidget* widget(const char* control) const {
        return support::controlOf(window_, QLatin1String(control));
    }
    bool timerOn(const char* timer) const {
        return form().control<runtime::Timer>(timer).enabled();
    }
    runtime::Color backColor(const char* label) const {
        return form().control<runtime::Label>(label).backColor();
    }

    // A click at a point of the tongue, in twips inside pctlangue's client area.
    void clickTongue(int x, int y) const { support::clickTwips(window_, "pctlangue", x, y); }
    void advance(int ms) const { clock_->advance(ms); }

    QStringList errors;

private:
    runtime::ManualClock* clock_ = nullptr;
    std::unique_ptr<runtime::Program> program_;
    QString name_;
    QWidget* window_ = nullptr;
};

} // namespace game_test
