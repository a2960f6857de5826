// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include "units.h"
#include "widgets.h"

#include <QWindow>

namespace runtime::detail {

QMargins FrameMargins::current() const {
    return learnt_.value_or(QMargins(4, 24, 4, 4));
}

bool FrameMargins::learn(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (!handle || !window.isVisible())
        return false;
    const QMargins m = handle->frameMargins();
    // A window that the window manager has not framed yet reports no margins:
    // that must not undo margins already learnt from a framed one.
    if (learnt_ == m || (m.isNull() && learnt_ && !learnt_->isNull()))
        return false;
    learnt_ = m;
    return true;
}

void placeFrame(FormWindow& window, const WindowDef& def, std::optional<float> top,
                std::optional<float> left, QMargins m) {
    if (!top && !left && def.placement != Placement::Manual)
        return;
    const int menu = window.size().height() - window.clientArea()->height();
    // The design position is that of the client area.
    const QPoint design(px(def.left) - m.left(), px(def.top) - m.top() - menu);
    const QPoint target(left ? px(*left) : design.x(), top ? px(*top) : design.y());
    // Before the first show Qt knows no frame yet: move() then places the frame
    // anyway.
    if (!window.isVisible()) {
        window.move(target);
        return;
    }
    // Until the window manager has framed a window just shown, Qt takes it for
    // frameless and would put its client area where the frame belongs.
    const bool framed = !window.windowHandle()->frameMargins().isNull();
    const QPoint at = framed ? target : target + QPoint(m.left(), m.top());
    if (window.frameGeometry().topLeft() != at)
        window.move(at);
}

int outerWidth(const FormWindow& window, QMargins m) {
    return (window.width() + m.left() + m.right()) * twipsPerPixel;
}

int outerHeight(const FormWindow& window, QMargins m) {
    return (window.height() + m.top() + m.bottom()) * twipsPerPixel;
}

} // namespace runtime::detail
