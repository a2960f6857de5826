// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyreleases.h"

#include <QByteArray>
#include <QCoreApplication>

#include <xcb/xcb.h>

namespace runtime::detail {

KeyReleases::KeyReleases() {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

KeyReleases::~KeyReleases() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

std::optional<unsigned> KeyReleases::letGo(std::uint32_t keycode) const {
    if (keycode >= keys_.size() || !keys_[keycode].seen)
        return std::nullopt;
    return keys_[keycode].letGo;
}

bool KeyReleases::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event that another client sent.
    const int type = event->response_type & ~0x80;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // A release has the same layout as a press.
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    Key& k = keys_[key->detail];
    k.seen = true;
    if (type == XCB_KEY_RELEASE) {
        k.released = true;
        k.releasedAt = key->time;
    } else {
        if (k.released && key->time != k.releasedAt)
            ++k.letGo;
        k.released = false;
    }
    return false;
}

} // namespace runtime::detail
