// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/form.h"

#include "builder.h"
#include "engine.h"
#include "loadedform.h"
#include "placement.h"
#include "text.h"
#include "units.h"
#include "widgets.h"
#include "windows.h"

namespace runtime {

using detail::error;
using detail::qs;

Form::Form(detail::Engine& engine, const WindowDef& def)
    : engine_(engine), def_(def), name_(def.name) {}
Form::~Form() = default;

const std::string& Form::name() const {
    return name_;
}

bool Form::loaded() const {
    return engine_.windows().loadedOf(*this) != nullptr;
}

bool Form::shown() const {
    const detail::LoadedForm* form = engine_.windows().loadedOf(*this);
    return form && engine_.windows().shown(*form);
}

detail::LoadedForm& Form::loadedForm() const {
    detail::LoadedForm* form = engine_.windows().loadedOf(*this);
    if (!form)
        throw error(ErrorCode::NotLoaded,
                    QStringLiteral("La fenêtre %1 n'est pas chargée").arg(qs(def_.name)));
    return *form;
}

void Form::load() {
    if (loaded())
        return;
    auto built = std::make_unique<detail::LoadedForm>(engine_, *this);
    detail::build(*built);
    detail::bindHandlers(*built);
    detail::LoadedForm& form = engine_.windows().add(std::move(built));
    auto it = form.handlers.find(std::pair(std::string(def_.name), Event::Load));
    // An unloaded window lives on until the loop is at rest: its Load handler
    // may unload it and go on.
    if (it != form.handlers.end())
        it->second();
}

void Form::unload() {
    if (detail::LoadedForm* form = engine_.windows().loadedOf(*this))
        engine_.windows().unload(*form);
}

void Form::show() {
    load();
    detail::LoadedForm& form = loadedForm();
    engine_.windows().show(form);
    form.focusFirst();
}

void Form::hide() {
    if (detail::LoadedForm* form = engine_.windows().loadedOf(*this))
        engine_.windows().hide(*form);
}

float Form::top() const {
    const detail::LoadedForm& form = loadedForm();
    return form.top ? *form.top : float(form.window->frameGeometry().top() * detail::twipsPerPixel);
}

float Form::left() const {
    const detail::LoadedForm& form = loadedForm();
    return form.left ? *form.left
                     : float(form.window->frameGeometry().left() * detail::twipsPerPixel);
}

void Form::setTop(float twips) {
    detail::LoadedForm& form = loadedForm();
    form.top = twips;
    detail::placeFrame(*form.window, def_, form.top, form.left, engine_.frameMargins());
}

void Form::setLeft(float twips) {
    detail::LoadedForm& form = loadedForm();
    form.left = twips;
    detail::placeFrame(*form.window, def_, form.top, form.left, engine_.frameMargins());
}

int Form::width() const {
    return detail::outerWidth(*loadedForm().window, engine_.frameMargins());
}

int Form::height() const {
    return detail::outerHeight(*loadedForm().window, engine_.frameMargins());
}

Control& Form::find(std::string_view name, Kind kind) {
    detail::ControlEntry* c = loadedForm().control(name);
    if (!c)
        throw error(ErrorCode::NoSuchControl,
                    QStringLiteral("Pas de contrôle %1 dans %2").arg(qs(name), qs(def_.name)));
    if (c->state->kind != kind)
        throw error(ErrorCode::WrongKind,
                    QStringLiteral("%1 n'est pas un contrôle de ce type dans %2")
                        .arg(qs(name), qs(def_.name)));
    return *c->handle;
}

} // namespace runtime
