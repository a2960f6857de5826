#include "engine.h"

#include "widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace runtime::detail {

namespace {

constexpr int twipsPerPixel = 15;

// Until a window has been framed, a usual title bar and thin borders.
constexpr QMargins unframedMargins(4, 24, 4, 4);

int px(int twips) {
    return static_cast<int>(std::lround(twips / double(twipsPerPixel)));
}
QRect px(const Rect& r) {
    return {px(r.left), px(r.top), px(r.width), px(r.height)};
}
QString qs(const char* text) {
    return QString::fromUtf8(text ? text : "");
}

// Points at 96 dpi, applied as pixels so that no dpi setting moves a layout.
QFont makeFont(const Font& font) {
    QFont q = QApplication::font();
    if (font.family)
        q.setFamily(qs(font.family));
    if (font.points > 0)
        q.setPixelSize(static_cast<int>(std::lround(font.points * 96.0 / 72.0)));
    q.setBold(font.bold);
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    return q;
}

} // namespace

void setUpLook() {
    // One look on every desktop, and pixel-stable layouts.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    QApplication::setPalette(palette);
    // Where the labels' hand-written face is missing: its free look-alike, then a
    // rounded sans, then the sans that every Debian desktop has.
    QFont::insertSubstitutions(
        QStringLiteral("Comic Sans MS"),
        {QStringLiteral("Comic Neue"), QStringLiteral("Comfortaa"), QStringLiteral("DejaVu Sans")});
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);
}

Error error(ErrorCode code, const QString& message) {
    return Error(code, message.toStdString());
}

QColor toQColor(Color color) {
    if (color & 0x80000000u) {
        const QPalette palette = QApplication::palette();
        switch (color & 0xFFu) {
        case 4:
        case 15:
            return palette.color(QPalette::Button);
        case 5:
            return palette.color(QPalette::Base);
        case 8:
            return palette.color(QPalette::Text);
        case 18:
            return palette.color(QPalette::ButtonText);
        }
    } else if (color <= 0x00FFFFFFu) {
        return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    }
    throw error(
        ErrorCode::InvalidValue,
        QStringLiteral("Valeur de couleur incorrecte : 0x%1").arg(color, 8, 16, QChar('0')));
}

// --- FormWindow -----------------------------------------------------------

FormWindow::FormWindow(LoadedForm& owner, const WindowDef& def)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      owner_(owner), client_(new QWidget(this)) {
    setObjectName(qs(def.name));
    setWindowTitle(qs(def.title));
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(px(def.clientWidth), px(def.clientHeight));
    client_->setAutoFillBackground(true);
    client_->setBackgroundRole(QPalette::Button);
    setCentralWidget(client_);
    // A fixed single frame: the window is exactly its client area and menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!owner_.live)
        return;
    Form& form = owner_.form;
    owner_.engine.dispatch([&form] { form.unload(); });
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    QPushButton* button = owner_.defaultButton.data();
    if (enter && modifiers == Qt::NoModifier && button && button->isVisible() &&
        button->isEnabled() && !qobject_cast<QPushButton*>(focusWidget())) {
        button->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void FormWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    owner_.engine.noteFrame(*this);
}

void FormWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    owner_.engine.noteFrame(*this);
}

// --- LoadedForm -----------------------------------------------------------

LoadedForm::LoadedForm(Engine& e, Form& f) : engine(e), form(f) {}

LoadedForm::~LoadedForm() {
    for (auto& impl : impls)
        impl->slot.reset();
    delete window;
}

ControlImpl* LoadedForm::impl(std::string_view name) {
    for (auto& i : impls)
        if (i->name == name)
            return i.get();
    return nullptr;
}

void LoadedForm::build() {
    const WindowDef& def = form.definition();
    window = new FormWindow(*this, def);
    QWidget* area = window->clientArea();

    for (const MenuDef& menu : def.menus) {
        QMenu* title = window->menuBar()->addMenu(qs(menu.caption));
        title->menuAction()->setObjectName(qs(menu.name));
        for (const MenuItemDef& item : menu.items) {
            QAction* action = title->addAction(qs(item.caption));
            action->setObjectName(qs(item.name));
            const std::string name = item.name;
            QObject::connect(action, &QAction::triggered, window,
                             [this, name] { deliver(name, Event::Click); });
            menuItems.emplace(name, action);
        }
    }

    // Picture boxes first, so that any control may name one as its container.
    auto make = [&](const ControlDef& c) {
        if (impl(c.name) || menuItems.count(c.name))
            throw error(ErrorCode::BadDefinition,
                        QStringLiteral("Nom de contrôle en double : %1").arg(qs(c.name)));
        auto i = std::make_unique<ControlImpl>();
        i->owner = this;
        i->name = c.name;
        i->kind = c.kind;
        i->visible = c.visible;
        const std::string name = c.name;
        switch (c.kind) {
        case Kind::PictureBox: {
            QImage picture;
            // A picture not embedded (yet) leaves the box to its background; one
            // that is there but does not decode is an error.
            if (c.picture && QFile::exists(qs(c.picture))) {
                picture = QImage(qs(c.picture));
                if (picture.isNull())
                    throw error(
                        ErrorCode::BadPicture,
                        QStringLiteral("Image introuvable ou illisible : %1").arg(qs(c.picture)));
            }
            auto* w = new PictureFrame(area, picture);
            i->widget = w;
            i->client = w->client();
            controls.push_back(std::make_unique<PictureBox>(*i));
            break;
        }
        case Kind::Label: {
            auto* w = new LabelWidget(area);
            w->setText(qs(c.text));
            w->setWordWrap(c.wordWrap);
            w->setFrameStyle(c.border == Border::Sunken ? QFrame::WinPanel | QFrame::Sunken
                                                        : QFrame::NoFrame);
            w->setAutoFillBackground(c.background == Background::Opaque);
            // Its own colour, not the one it would inherit from its container.
            w->setBackgroundRole(QPalette::Window);
            QPalette palette = w->palette();
            palette.setColor(QPalette::Window, toQColor(i->backColor));
            w->setPalette(palette);
            w->clicked = [this, name] { deliver(name, Event::Click); };
            i->widget = w;
            controls.push_back(std::make_unique<Label>(*i));
            break;
        }
        case Kind::CommandButton: {
            auto* w = new ButtonWidget(area);
            w->setText(qs(c.text));
            if (c.isDefault) {
                w->setDefault(true);
                defaultButton = w;
            }
            QObject::connect(w, &QPushButton::clicked, w,
                             [this, name] { deliver(name, Event::Click); });
            i->widget = w;
            controls.push_back(std::make_unique<CommandButton>(*i));
            break;
        }
        case Kind::Timer:
            i->interval = c.interval;
            i->slot = engine.clock().makeTimer([this, name] { deliver(name, Event::Timer); });
            if (c.enabled) {
                i->enabled = true;
                i->slot->start(c.interval);
            }
            controls.push_back(std::make_unique<Timer>(*i));
            break;
        }
        if (QWidget* w = i->widget) {
            w->setObjectName(qs(c.name));
            w->setAccessibleName(c.text && *c.text ? QString(qs(c.text)).remove('&') : qs(c.name));
            if (c.font.family || c.font.points > 0)
                w->setFont(makeFont(c.font));
            w->setEnabled(c.enabled);
            w->setFocusPolicy(Qt::NoFocus);
        }
        impls.push_back(std::move(i));
    };
    for (const ControlDef& c : def.controls)
        if (c.kind == Kind::PictureBox)
            make(c);
    for (const ControlDef& c : def.controls)
        if (c.kind != Kind::PictureBox)
            make(c);

    std::vector<std::pair<int, QWidget*>> order;
    for (const ControlDef& c : def.controls) {
        ControlImpl* i = impl(c.name);
        QWidget* w = i->widget;
        if (!w)
            continue;
        if (c.container) {
            ControlImpl* box = impl(c.container);
            if (!box || box->kind != Kind::PictureBox)
                throw error(ErrorCode::BadDefinition,
                            QStringLiteral("Conteneur incorrect pour %1 : %2")
                                .arg(qs(c.name), qs(c.container)));
            w->setParent(box->client);
        }
        w->setGeometry(px(c.rect));
        // The first listed is topmost: each one goes below those before it.
        w->lower();
        if (!c.visible)
            w->hide();
        if (c.tabIndex >= 0 && c.kind != Kind::Label)
            order.emplace_back(c.tabIndex, w);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [index, w] : order) {
        w->setFocusPolicy(Qt::StrongFocus);
        tabOrder.push_back(w);
    }
    for (std::size_t k = 1; k < tabOrder.size(); ++k)
        QWidget::setTabOrder(tabOrder[k - 1], tabOrder[k]);

    window->ensurePolished();
    window->layout()->activate();
    placeFrame();
}

void LoadedForm::bind() {
    const WindowDef& def = form.definition();
    if (!def.bindings)
        return;
    for (Binding& b : def.bindings()) {
        const std::string name = b.control ? b.control : "";
        bool fits = false;
        if (b.event == Event::Load)
            fits = name == def.name;
        else if (ControlImpl* i = impl(name))
            fits = b.event == Event::Timer
                       ? i->kind == Kind::Timer
                       : i->kind == Kind::Label || i->kind == Kind::CommandButton;
        else
            fits = b.event == Event::Click && menuItems.count(name);
        if (!fits || !b.handler)
            throw error(
                ErrorCode::BadBinding,
                QStringLiteral("Gestionnaire sans contrôle ni événement valable dans %1 : %2")
                    .arg(qs(def.name), qs(name.c_str())));
        if (!handlers.emplace(std::pair(name, b.event), std::move(b.handler)).second)
            throw error(ErrorCode::BadBinding, QStringLiteral("Gestionnaire en double dans %1 : %2")
                                                   .arg(qs(def.name), qs(name.c_str())));
    }
}

void LoadedForm::stopTimers() {
    for (auto& i : impls)
        if (i->slot)
            i->slot->stop();
}

void LoadedForm::shutdown() {
    live = false;
    stopTimers();
    window->hide();
}

void LoadedForm::deliver(const std::string& control, Event event) {
    if (!live || engine.ended())
        return;
    // A hidden window takes no clicks, even those already on their way to it.
    if (event == Event::Click && !window->isVisible())
        return;
    auto it = handlers.find(std::pair(control, event));
    if (it != handlers.end())
        engine.dispatch(it->second);
}

void LoadedForm::placeFrame() {
    const WindowDef& def = form.definition();
    if (!top && !left && def.placement != Placement::Manual)
        return;
    const QMargins m = engine.frameMargins();
    const int menu = window->size().height() - window->clientArea()->height();
    // The design position is that of the client area.
    const QPoint design(px(def.left) - m.left(), px(def.top) - m.top() - menu);
    const QPoint target(left ? int(std::lround(*left / twipsPerPixel)) : design.x(),
                        top ? int(std::lround(*top / twipsPerPixel)) : design.y());
    // Before the first show Qt knows no frame yet: move() then places the frame anyway.
    if (!window->isVisible()) {
        window->move(target);
        return;
    }
    // Until the window manager has framed a window just shown, Qt takes it for
    // frameless and would put its client area where the frame belongs.
    const bool framed = !window->windowHandle()->frameMargins().isNull();
    const QPoint at = framed ? target : target + QPoint(m.left(), m.top());
    if (window->frameGeometry().topLeft() != at)
        window->move(at);
}

void LoadedForm::focusFirst() {
    for (QWidget* w : tabOrder) {
        if (w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// --- Engine ---------------------------------------------------------------

Engine::Engine(std::unique_ptr<Clock> clock) : clock_(std::move(clock)), context_(new QObject) {}

Engine::~Engine() {
    graveyard_.clear();
    forms_.clear();
}

Form& Engine::form(const WindowDef& def) {
    auto& slot = forms_[&def];
    if (!slot)
        slot.reset(new Form(*this, def));
    return *slot;
}

void Engine::dispatch(const std::function<void()>& handler) {
    if (ended_)
        return;
    ++depth_;
    std::optional<int> end;
    std::optional<Error> failure;
    try {
        handler();
    } catch (const EndRequest&) {
        end = 0;
    } catch (const Error& e) {
        failure = e;
    } catch (const std::exception& e) {
        failure = Error(ErrorCode::Internal, e.what());
    }
    if (failure) {
        // The program is over from here: while the user reads the message
        // (a modal box runs its own event loop), no timer ticks and no click
        // or close runs a handler.
        ended_ = true;
        stopTimers();
        if (report)
            report(*failure);
        end = 1;
    }
    --depth_;
    if (end)
        endNow(*end);
    else if (depth_ == 0 && !ended_ && loadedCount() == 0)
        endNow(0);
}

void Engine::stopTimers() {
    for (auto& [def, form] : forms_)
        if (form->loaded_)
            form->loaded_->stopTimers();
}

void Engine::endNow(int status) {
    if (ended_ && finished_)
        return;
    ended_ = true;
    finished_ = true;
    status_ = status;
    for (auto& [def, form] : forms_)
        form->unload();
    if (loop_)
        loop_->exit(status);
}

void Engine::bury(std::unique_ptr<LoadedForm> form) {
    graveyard_.push_back(std::move(form));
    if (!collectPending_) {
        collectPending_ = true;
        QMetaObject::invokeMethod(
            context_.get(), [this] { collect(); }, Qt::QueuedConnection);
    }
}

void Engine::collect() {
    collectPending_ = false;
    if (depth_ > 0) {
        // Still inside a handler (a message box, say): later.
        collectPending_ = true;
        QTimer::singleShot(10, context_.get(), [this] { collect(); });
        return;
    }
    graveyard_.clear();
}

int Engine::exec() {
    if (!ended_) {
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
    }
    graveyard_.clear();
    return status_;
}

int Engine::loadedCount() const {
    return static_cast<int>(std::count_if(forms_.begin(), forms_.end(),
                                          [](const auto& f) { return f.second->loaded(); }));
}

QMargins Engine::frameMargins() const {
    return learnedMargins_.value_or(unframedMargins);
}

void Engine::noteFrame(FormWindow& window) {
    QWindow* handle = window.windowHandle();
    if (!handle || !window.isVisible())
        return;
    const QMargins m = handle->frameMargins();
    // A window that the window manager has not framed yet reports no margins:
    // that must not undo margins already learned from a framed one.
    if (learnedMargins_ == m || (m.isNull() && learnedMargins_ && !learnedMargins_->isNull()))
        return;
    learnedMargins_ = m;
    // Windows placed before the margins were known go where they were meant to.
    for (auto& [def, form] : forms_)
        if (form->loaded() && form->loaded_->window->isVisible())
            form->loaded_->placeFrame();
}

QSize Engine::screenPixels() const {
    if (screenOverride)
        return *screenOverride;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

} // namespace runtime::detail
