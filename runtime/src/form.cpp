// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/form.h"

#include "builder.h"
#include "engine.h"
#include "loadedform.h"
#include "placement.h"
#include "text.h"
#include "units.h"
#include "widgets.h"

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
    return loaded_ != nullptr;
}
bool Form::shown() const {
    return loaded_ && loaded_->shown();
}

detail::LoadedForm& Form::loadedForm() const {
    if (!loaded_)
        throw error(ErrorCode::NotLoaded,
                    QStringLiteral("La fenêtre %1 n'est pas chargée").arg(qs(def_.name)));
    return *loaded_;
}

void Form::load() {
    if (loaded_)
        return;
    auto form = std::make_unique<detail::LoadedForm>(engine_, *this);
    detail::build(*form);
    detail::bindHandlers(*form);
    loaded_ = std::move(form);
    engine_.enrol(*loaded_);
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
    engine_.windows().discard(std::move(loaded_));
}

void Form::show() {
    load();
    loadedForm().show();
}

void Form::hide() {
    if (loaded_)
        loaded_->hide();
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
    detail::placeFrame(form);
}

void Form::setLeft(float twips) {
    detail::LoadedForm& form = loadedForm();
    form.left = twips;
    detail::placeFrame(form);
}

int Form::width() const {
    return detail::outerWidth(loadedForm());
}

int Form::height() const {
    return detail::outerHeight(loadedForm());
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
