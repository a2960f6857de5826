#include "engine.h"
#include "program.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleFactory>

#include <cmath>
#include <limits>

namespace runtime {

using detail::error;

namespace {
constexpr int twipsPerPixel = 15;
Program* currentProgram = nullptr; // the one program of this process
Error overflow() {
    return error(ErrorCode::Overflow, QStringLiteral("Dépassement de capacité"));
}
} // namespace

// --- Controls -------------------------------------------------------------

Control::~Control() = default;

const std::string& Control::name() const {
    return d.name;
}
Kind Control::kind() const {
    return d.kind;
}
bool Control::visible() const {
    return d.visible;
}

void Control::setVisible(bool visible) {
    if (d.visible == visible)
        return;
    d.visible = visible;
    if (QWidget* w = d.widget)
        w->setVisible(visible);
}

Color Label::backColor() const {
    return d.backColor;
}

void Label::setBackColor(Color color) {
    if (d.backColor == color)
        return;
    const QColor painted = detail::toQColor(color);
    d.backColor = color;
    if (QWidget* w = d.widget) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, painted);
        w->setPalette(palette);
    }
}

std::string Label::caption() const {
    auto* w = qobject_cast<QLabel*>(d.widget.data());
    return w ? w->text().toStdString() : std::string();
}

std::string CommandButton::caption() const {
    auto* w = qobject_cast<QPushButton*>(d.widget.data());
    return w ? w->text().toStdString() : std::string();
}

bool Timer::enabled() const {
    return d.enabled;
}
int Timer::interval() const {
    return d.interval;
}

void Timer::setEnabled(bool enabled) {
    if (d.enabled == enabled)
        return;
    d.enabled = enabled;
    if (!d.slot)
        return;
    if (enabled && d.owner->live)
        d.slot->start(d.interval);
    else
        d.slot->stop();
}

// --- Form -----------------------------------------------------------------

Form::Form(detail::Engine& engine, const WindowDef& def)
    : engine_(engine), def_(def), name_(def.name) {}
Form::~Form() = default;

const std::string& Form::name() const {
    return name_;
}

bool Form::loaded() const {
    return loaded_ != nullptr;
}
bool Form::shown() const {
    return loaded_ && loaded_->window->isVisible();
}

detail::LoadedForm& Form::live() const {
    if (!loaded_)
        throw error(
            ErrorCode::NotLoaded,
            QStringLiteral("La fenêtre %1 n'est pas chargée").arg(QString::fromUtf8(def_.name)));
    return *loaded_;
}

void Form::load() {
    if (loaded_)
        return;
    auto form = std::make_unique<detail::LoadedForm>(engine_, *this);
    form->build();
    form->bind();
    loaded_ = std::move(form);
    auto it = loaded_->handlers.find(std::pair(std::string(def_.name), Event::Load));
    // An unloaded window lives on until the loop is at rest: its Load handler
    // may unload it and go on.
    if (it != loaded_->handlers.end())
        it->second();
}

void Form::unload() {
    if (!loaded_)
        return;
    loaded_->shutdown();
    engine_.bury(std::move(loaded_));
}

void Form::show() {
    load();
    detail::LoadedForm& form = live();
    form.window->show();
    form.window->activateWindow();
    form.focusFirst();
}

void Form::hide() {
    if (loaded_)
        loaded_->window->hide();
}

float Form::top() const {
    const detail::LoadedForm& form = live();
    return form.top ? *form.top : float(form.window->frameGeometry().top() * twipsPerPixel);
}

float Form::left() const {
    const detail::LoadedForm& form = live();
    return form.left ? *form.left : float(form.window->frameGeometry().left() * twipsPerPixel);
}

void Form::setTop(float twips) {
    detail::LoadedForm& form = live();
    form.top = twips;
    form.placeFrame();
}

void Form::setLeft(float twips) {
    detail::LoadedForm& form = live();
    form.left = twips;
    form.placeFrame();
}

int Form::width() const {
    const detail::LoadedForm& form = live();
    const QMargins m = engine_.frameMargins();
    return (form.window->width() + m.left() + m.right()) * twipsPerPixel;
}

int Form::height() const {
    const detail::LoadedForm& form = live();
    const QMargins m = engine_.frameMargins();
    return (form.window->height() + m.top() + m.bottom()) * twipsPerPixel;
}

Control& Form::find(std::string_view name, Kind kind) {
    detail::LoadedForm& form = live();
    for (std::size_t k = 0; k < form.impls.size(); ++k) {
        if (form.impls[k]->name != name)
            continue;
        if (form.impls[k]->kind != kind)
            throw error(ErrorCode::WrongKind,
                        QStringLiteral("%1 n'est pas un contrôle de ce type dans %2")
                            .arg(QString::fromUtf8(name.data(), qsizetype(name.size())),
                                 QString::fromUtf8(def_.name)));
        return *form.controls[k];
    }
    throw error(ErrorCode::NoSuchControl,
                QStringLiteral("Pas de contrôle %1 dans %2")
                    .arg(QString::fromUtf8(name.data(), qsizetype(name.size())),
                         QString::fromUtf8(def_.name)));
}

// --- Program --------------------------------------------------------------

Program::Program(std::unique_ptr<Clock> clock)
    : engine_(std::make_unique<detail::Engine>(clock ? std::move(clock) : detail::realClock())) {
    if (!qApp)
        throw error(ErrorCode::Internal, QStringLiteral("Pas d'application Qt"));
    if (currentProgram)
        throw error(ErrorCode::Internal, QStringLiteral("Un seul programme à la fois"));
    currentProgram = this;
    detail::setUpLook();
    engine_->report = [](const Error& e) {
        QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                        QStringLiteral("Erreur d'exécution n° %1 :\n\n%2")
                            .arg(e.number())
                            .arg(QString::fromUtf8(e.what())));
        box.exec();
    };
}

Program::~Program() {
    engine_.reset();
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

void Program::start(const WindowDef& startup) {
    Form& form = engine_->form(startup);
    engine_->dispatch([&form] { form.load(); });
}

int Program::exec() {
    return engine_->exec();
}

int Program::run(const WindowDef& startup) {
    start(startup);
    return exec();
}

bool Program::ended() const {
    return engine_->ended();
}
int Program::exitStatus() const {
    return engine_->status();
}
int Program::loadedCount() const {
    return engine_->loadedCount();
}

void Program::setErrorReporter(std::function<void(const Error&)> report) {
    engine_->report = std::move(report);
}

int Program::screenWidth() const {
    return engine_->screenPixels().width() * twipsPerPixel;
}
int Program::screenHeight() const {
    return engine_->screenPixels().height() * twipsPerPixel;
}

void Program::setScreenSizeOverride(int widthPx, int heightPx) {
    engine_->screenOverride = QSize(widthPx, heightPx);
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

// To the nearest integer of type T, halves to even (the default rounding mode).
template <class T> T roundedTo(double value) {
    const double rounded = std::nearbyint(value);
    if (!(rounded >= double(std::numeric_limits<T>::min()) &&
          rounded <= double(std::numeric_limits<T>::max())))
        throw overflow();
    return static_cast<T>(rounded);
}

std::int16_t toInteger(float value) {
    return roundedTo<std::int16_t>(value);
}

std::int32_t toLong(double value) {
    return roundedTo<std::int32_t>(value);
}

std::int16_t addInteger(std::int16_t a, std::int16_t b) {
    const int sum = int(a) + int(b);
    if (sum < -32768 || sum > 32767)
        throw overflow();
    return static_cast<std::int16_t>(sum);
}

int runMain(int argc, char** argv, const WindowDef& startup, const char* title,
            std::initializer_list<const char*> icon) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(title));
    QIcon windowIcon;
    for (const char* image : icon)
        windowIcon.addFile(QString::fromUtf8(image));
    QApplication::setWindowIcon(windowIcon);
    Program program;
    return program.run(startup);
}

} // namespace runtime
