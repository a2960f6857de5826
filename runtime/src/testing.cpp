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

} // namespace runtime::testing
