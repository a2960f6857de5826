// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/program.h"

#include "accessibility.h"
#include "engine.h"
#include "look.h"
#include "options.h"
#include "pictures.h"
#include "platform.h"
#include "realclock.h"
#include "speechserver.h"
#include "text.h"
#include "units.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>

namespace runtime {

using detail::error;

namespace {
Program* currentProgram = nullptr; // the one program of this process
}

detail::Engine& detail::engineOf(Program& program) {
    return *program.engine_;
}

Program::Program(const Fonts& fonts, std::unique_ptr<Clock> clock)
    : engine_(std::make_unique<detail::Engine>(clock ? std::move(clock) : detail::realClock())) {
    if (!qApp)
        throw error(ErrorCode::Internal, QStringLiteral("Pas d'application Qt"));
    if (currentProgram)
        throw error(ErrorCode::Internal, QStringLiteral("Un seul programme à la fois"));
    currentProgram = this;
    engine_->setFamilies(detail::setUpLook(fonts));
    detail::installAccessibility();
    engine_->setReporter([](const Error& e) {
        QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                        QStringLiteral("Erreur d'exécution n° %1 :\n\n%2")
                            .arg(e.number())
                            .arg(QString::fromUtf8(e.what())));
        box.exec();
    });
}

Program::~Program() {
    engine_.reset();
    detail::removeAccessibility();
    currentProgram = nullptr;
}

Program& Program::current() {
    if (!currentProgram)
        throw error(ErrorCode::Internal, QStringLiteral("Pas de programme en cours"));
    return *currentProgram;
}

Form& Program::form(const WindowDef& def) {
    return engine_->form(def);
}

int Program::run(const WindowDef& startup) {
    Form& form = engine_->form(startup);
    engine_->dispatch([&form] { form.load(); });
    return engine_->exec();
}

bool Program::ended() const {
    return engine_->ended();
}
int Program::exitStatus() const {
    return engine_->status();
}
int Program::screenWidth() const {
    return engine_->screenPixels().width() * detail::twipsPerPixel;
}
int Program::screenHeight() const {
    return engine_->screenPixels().height() * detail::twipsPerPixel;
}

void End() {
    throw detail::EndRequest{};
}
int ScreenWidth() {
    return Program::current().screenWidth();
}
int ScreenHeight() {
    return Program::current().screenHeight();
}

int runMain(int argc, char** argv, const WindowDef& startup, const char* title,
            std::initializer_list<const char*> icon, const Fonts& fonts) {
    if (const std::optional<int> answered = detail::answerHelp(argc, argv))
        return *answered;
    // The program has a look of its own: no desktop theme to load (on GNOME,
    // Qt would load GTK for one, at three times the start-up and the memory).
    QApplication::setDesktopSettingsAware(false);
    // Before the application: the line that says there is no display names it.
    QApplication::setApplicationName(detail::qs(title));
    const std::unique_ptr<QApplication> app = detail::openApplication(argc, argv);
    const detail::Options options = detail::readOptions(argc, argv);
    if (options.endWith)
        return *options.endWith;
    QIcon windowIcon;
    for (const char* image : icon)
        windowIcon.addPixmap(QPixmap::fromImage(detail::readPicture(detail::qs(image))));
    QApplication::setWindowIcon(windowIcon);
    Program program(fonts);
    if (options.voice)
        detail::engineOf(program).speech().speakAloud(detail::speechServerVoice);
    return program.run(startup);
}

} // namespace runtime
