// SPDX-License-Identifier: GPL-3.0-or-later
#include "builder.h"

#include "accessibility.h"
#include "engine.h"
#include "keyboardpoint.h"
#include "loadedform.h"
#include "look.h"
#include "menubarrelease.h"
#include "menutitle.h"
#include "placement.h"
#include "speech.h"
#include "text.h"
#include "units.h"
#include "widgets.h"
#include "windows.h"

#include <QAction>
#include <QMenuBar>

#include <algorithm>

namespace runtime::detail {

namespace {

void buildMenus(LoadedForm& form) {
    if (!form.form.definition().menus.empty())
        releaseOnMousePress(*form.window->menuBar());
    for (const MenuDef& menu : form.form.definition().menus) {
        QMenu* title = form.window->menuBar()->addMenu(qs(menu.caption));
        title->menuAction()->setObjectName(qs(menu.name));
        // The open menu is named after its title, as the title itself is.
        const QString name =
            menu.accessibleName ? qs(menu.accessibleName) : qs(menu.caption).remove('&');
        title->setAccessibleName(name);
        if (menu.accessibleName)
            nameMenuTitle(*title->menuAction(), name);
        for (const MenuItemDef& item : menu.items) {
            QAction* action = title->addAction(qs(item.caption));
            action->setObjectName(qs(item.name));
            const std::string name = item.name;
            QObject::connect(action, &QAction::triggered, form.window.get(),
                             [&form, name] { form.engine.deliver(form, name, Event::Click); });
            form.menuItems.emplace(name, action);
        }
    }
}

std::unique_ptr<Control> pictureBox(LoadedForm& form, const ControlDef& c, ControlState& s,
                                    QWidget* area) {
    auto* w = new PictureFrame(area, c.picture ? form.engine.pictures().get(c.picture) : QImage());
    if (c.keyboardPoint) {
        if (form.played)
            throw error(ErrorCode::BadDefinition,
                        QStringLiteral("Deux images jouées au clavier : %1").arg(qs(c.name)));
        std::vector<NamedRegion> regions;
        for (const Region& r : c.regions) {
            NamedRegion& named = regions.emplace_back(
                NamedRegion{qs(r.name), {}, r.where ? qs(r.where) : QString()});
            for (const Rect& rect : r.rects)
                named.rects << QRect(rect.left, rect.top, rect.width, rect.height);
        }
        auto point = std::make_unique<KeyboardPoint>(
            *w, *w->client(), QPoint(c.keyboardPoint->x, c.keyboardPoint->y), std::move(regions));
        form.played = point.get();
        w->setKeyboardPoint(std::move(point));
    }
    s.widget = w;
    s.client = w->client();
    return std::make_unique<PictureBox>(s);
}

std::unique_ptr<Control> label(LoadedForm& form, const ControlDef& c, ControlState& s,
                               QWidget* area) {
    auto* w = new LabelWidget(area);
    w->setText(qs(c.text));
    // A label has no wrapping, frame or background until given one: each
    // setting is work for Qt even when it changes nothing.
    if (c.wordWrap)
        w->setWordWrap(true);
    if (c.border == Border::Sunken)
        w->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    if (c.background == Background::Opaque)
        w->setAutoFillBackground(true);
    // Its own colour, not the one it would inherit from its container. Button
    // face, where every label starts, is the palette's own window colour.
    w->setBackgroundRole(QPalette::Window);
    const std::string name = c.name;
    w->clicked = [&form, name] { form.engine.deliver(form, name, Event::Click); };
    s.widget = w;
    return std::make_unique<Label>(s);
}

std::unique_ptr<Control> commandButton(LoadedForm& form, const ControlDef& c, ControlState& s,
                                       QWidget* area) {
    auto* w = new ButtonWidget(area);
    w->setText(qs(c.text));
    if (c.isDefault) {
        w->setDefault(true);
        form.window->defaultButton = w;
    }
    const std::string name = c.name;
    QObject::connect(w, &QPushButton::clicked, w,
                     [&form, name] { form.engine.deliver(form, name, Event::Click); });
    s.widget = w;
    return std::make_unique<CommandButton>(s);
}

std::unique_ptr<Control> timer(LoadedForm& form, const ControlDef& c, ControlState& s, QWidget*) {
    s.interval = c.interval;
    const std::string name = c.name;
    s.slot = form.engine.clock().makeTimer(
        [&form, name] { form.engine.deliver(form, name, Event::Timer); });
    if (c.enabled) {
        s.enabled = true;
        s.slot->start(c.interval);
    }
    return std::make_unique<Timer>(s);
}

// What every control's widget takes from its definition. Its own name is the
// program's, never told to assistive technology.
void setUpWidget(QWidget& w, const ControlDef& c, const Families& families) {
    w.setObjectName(qs(c.name));
    const QString name = c.accessibleName ? qs(c.accessibleName) : qs(c.text).remove('&');
    if (!name.isEmpty())
        w.setAccessibleName(name);
    if (c.description)
        w.setAccessibleDescription(qs(c.description));
    if (c.font.family || c.font.points > 0)
        w.setFont(makeFont(c.font, families));
    w.setEnabled(c.enabled);
    w.setFocusPolicy(Qt::NoFocus);
}

void addControl(LoadedForm& form, const ControlDef& c) {
    if (form.control(c.name) || form.menuItems.count(c.name))
        throw error(ErrorCode::BadDefinition,
                    QStringLiteral("Nom de contrôle en double : %1").arg(qs(c.name)));
    if ((c.announced && c.kind != Kind::Label) || (c.saidAfter && !c.announced) ||
        (c.keyboardPoint && c.kind != Kind::PictureBox) ||
        (!c.regions.empty() && !c.keyboardPoint) || (c.pointName && !c.keyboardPoint) ||
        (c.introduction && c.tabIndex < 0))
        throw error(ErrorCode::BadDefinition,
                    QStringLiteral("Propriété d'un autre type de contrôle : %1").arg(qs(c.name)));
    auto state = std::make_unique<ControlState>(
        ControlState{.owner = form, .name = c.name, .kind = c.kind, .visible = c.visible});
    // Made in its container, where that is made already (a picture box held by
    // one listed after it is moved there below): moving a widget costs as much
    // as making it.
    QWidget* area = form.window->clientArea();
    if (ControlEntry* box = c.container ? form.control(c.container) : nullptr;
        box && box->state->client)
        area = box->state->client;
    std::unique_ptr<Control> handle;
    switch (c.kind) {
    case Kind::PictureBox:
        handle = pictureBox(form, c, *state, area);
        break;
    case Kind::Label:
        handle = label(form, c, *state, area);
        break;
    case Kind::CommandButton:
        handle = commandButton(form, c, *state, area);
        break;
    case Kind::Timer:
        handle = timer(form, c, *state, area);
        break;
    }
    if (QWidget* w = state->widget)
        setUpWidget(*w, c, form.engine.families());
    form.controls.push_back({std::move(state), std::move(handle)});
}

// Into its container, at its place, below the siblings listed before it.
void placeControl(LoadedForm& form, const ControlDef& c, QWidget& w) {
    if (c.container) {
        ControlEntry* box = form.control(c.container);
        if (!box || box->state->kind != Kind::PictureBox)
            throw error(ErrorCode::BadDefinition, QStringLiteral("Conteneur incorrect pour %1 : %2")
                                                      .arg(qs(c.name), qs(c.container)));
        if (w.parentWidget() != box->state->client) {
            w.setParent(box->state->client);
            heldFromNowOn(w);
        }
        if (auto* frame = qobject_cast<PictureFrame*>(box->state->widget.data());
            frame && frame->keyboardPoint())
            frame->keyboardPoint()->follow(w);
    }
    w.setGeometry(px(c.rect));
    w.lower();
    if (!c.visible)
        w.hide();
}

QString kindName(Kind kind) {
    switch (kind) {
    case Kind::PictureBox:
        return QStringLiteral("image");
    case Kind::Label:
        return QStringLiteral("étiquette");
    case Kind::CommandButton:
        return QStringLiteral("bouton");
    case Kind::Timer:
        return QStringLiteral("minuterie");
    }
    return {};
}

// Every control the handlers reach is there, of its kind: a misspelt or
// missing one stops the window here rather than at the first click.
void checkReached(LoadedForm& form) {
    const WindowDef& def = form.form.definition();
    for (const ControlRef& r : def.reached) {
        const ControlEntry* c = form.control(r.name ? r.name : "");
        if (!c || c->state->kind != r.kind)
            throw error(ErrorCode::BadDefinition,
                        QStringLiteral("Les gestionnaires de %1 se servent d'un contrôle %2 "
                                       "(%3) qu'elle n'a pas")
                            .arg(qs(def.name), qs(r.name), kindName(r.kind)));
    }
}

void buildTabOrder(LoadedForm& form) {
    std::vector<std::pair<int, QWidget*>> order;
    for (const ControlDef& c : form.form.definition().controls) {
        if (c.tabIndex < 0 || c.kind == Kind::Label || c.kind == Kind::Timer)
            continue;
        QWidget* w = form.control(c.name)->state->widget.data();
        // A click on a picture box, or on a control it holds, leaves the
        // focus where it is; buttons take it from the mouse too.
        w->setFocusPolicy(c.kind == Kind::PictureBox ? Qt::TabFocus : Qt::StrongFocus);
        order.emplace_back(c.tabIndex, w);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [index, w] : order)
        form.tabOrder.push_back(w);
    for (std::size_t k = 1; k < form.tabOrder.size(); ++k)
        QWidget::setTabOrder(form.tabOrder[k - 1], form.tabOrder[k]);
}

} // namespace

void build(LoadedForm& form) {
    const WindowDef& def = form.form.definition();
    form.window = std::make_unique<FormWindow>(qs(def.name), qs(def.title),
                                               QSize(px(def.clientWidth), px(def.clientHeight)));
    buildMenus(form);
    // Picture boxes first, so that any control may name one as its container.
    for (const ControlDef& c : def.controls)
        if (c.kind == Kind::PictureBox)
            addControl(form, c);
    for (const ControlDef& c : def.controls)
        if (c.kind != Kind::PictureBox)
            addControl(form, c);
    checkReached(form);
    for (const ControlDef& c : def.controls)
        if (QWidget* w = form.control(c.name)->state->widget)
            placeControl(form, c, *w);
    buildTabOrder(form);
    buildSpeech(form);

    form.window->closeRequested = [&form] {
        // Only the window still loaded: not one on its way out.
        if (form.engine.windows().loaded(form))
            form.engine.dispatch([&f = form.form] { f.unload(); });
    };
    form.window->framed = [&form] { form.engine.noteFrame(*form.window); };
    form.window->ensurePolished();
    form.window->arrange();
    placeFrame(*form.window, def, form.top, form.left, form.engine.frameMargins());
}

void bindHandlers(LoadedForm& form) {
    const WindowDef& def = form.form.definition();
    if (!def.bindings)
        return;
    for (Binding& b : def.bindings()) {
        const std::string name = b.control ? b.control : "";
        bool fits = false;
        if (b.event == Event::Load)
            fits = name == def.name;
        else if (ControlEntry* c = form.control(name))
            fits = b.event == Event::Timer
                       ? c->state->kind == Kind::Timer
                       : c->state->kind == Kind::Label || c->state->kind == Kind::CommandButton;
        else
            fits = b.event == Event::Click && form.menuItems.count(name);
        if (!fits || !b.handler)
            throw error(
                ErrorCode::BadBinding,
                QStringLiteral("Gestionnaire sans contrôle ni événement valable dans %1 : %2")
                    .arg(qs(def.name), qs(name)));
        if (!form.handlers.emplace(std::pair(name, b.event), std::move(b.handler)).second)
            throw error(
                ErrorCode::BadBinding,
                QStringLiteral("Gestionnaire en double dans %1 : %2").arg(qs(def.name), qs(name)));
    }
}

} // namespace runtime::detail
