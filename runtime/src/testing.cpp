// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/testing.h"

#include "engine.h"

#include <QSize>

namespace runtime::testing {

void start(Program& program, const WindowDef& startup) {
    detail::Engine& engine = detail::engineOf(program);
    Form& form = engine.form(startup);
    engine.dispatch([&form] { form.load(); });
}

int exec(Program& program) {
    return detail::engineOf(program).exec();
}

int loadedCount(Program& program) {
    return detail::engineOf(program).windows().loadedCount();
}

void setErrorReporter(Program& program, std::function<void(const Error&)> report) {
    detail::engineOf(program).setReporter(std::move(report));
}

void setScreenSize(Program& program, int widthPx, int heightPx) {
    detail::engineOf(program).setScreenPixels(QSize(widthPx, heightPx));
}

namespace {

class RecordedVoice : public detail::Voice {
public:
    RecordedVoice(std::function<void(const std::string&)> said, std::function<void()> stopped)
        : said_(std::move(said)), stopped_(std::move(stopped)) {}
    void say(const QString& text) override {
        if (said_)
            said_(text.toStdString());
    }
    void stop() override {
        if (stopped_)
            stopped_();
    }

private:
    std::function<void(const std::string&)> said_;
    std::function<void()> stopped_;
};

} // namespace

void speakAloud(Program& program, std::function<void(const std::string& sentence)> said,
                std::function<void()> stopped) {
    detail::engineOf(program).speech().speakAloud(
        [said = std::move(said), stopped = std::move(stopped)] {
            return std::make_unique<RecordedVoice>(said, stopped);
        },
        false);
}

void turnScreenReader(Program& program, bool on) {
    detail::engineOf(program).speech().screenReaderTurned(on);
}

} // namespace runtime::testing
