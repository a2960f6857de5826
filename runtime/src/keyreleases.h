// SPDX-License-Identifier: GPL-3.0-or-later
// How often each key of the keyboard has really been let go, as the X server
// tells: the repeats of a held key come as the key let go and pressed again
// at the same time, over and over. Qt flags them as repeats only when, as it
// handles the release, it has already read the press that goes with it,
// which a busy program often has not; and a screen reader's bridge passes
// key events on without their time. So the program's own X events are
// watched as Qt reads them, before either.
#pragma once

#include <QAbstractNativeEventFilter>

#include <array>
#include <cstdint>
#include <optional>

namespace runtime::detail {

class KeyReleases : public QAbstractNativeEventFilter {
public:
    // Watching from now on, until it goes.
    KeyReleases();
    ~KeyReleases() override;
    KeyReleases(const KeyReleases&) = delete;
    KeyReleases& operator=(const KeyReleases&) = delete;

    // How many times the key of that X keycode (a key event's native scan
    // code) has been let go but to repeat, as far as the events read so far
    // tell: a release counts once the next press of the key comes at another
    // time. Nothing if no X event of the key has been read (on another
    // window system, whose repeats Qt flags itself).
    std::optional<unsigned> letGo(std::uint32_t keycode) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Key {
        bool seen = false;
        bool released = false; // the last event of the key, its time below
        std::uint32_t releasedAt = 0;
        unsigned letGo = 0;
    };
    std::array<Key, 256> keys_ = {};
};

} // namespace runtime::detail
