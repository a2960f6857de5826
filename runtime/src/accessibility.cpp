// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "keyboardpoint.h"
#include "menutitle.h"
#include "widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QEvent>

namespace runtime::detail {

namespace {

// A picture: its name and description come from the definition, and it has
// no children, neither its client area nor the controls it holds. (An
// interface refused to a label alone does not hide it: Qt falls back to the
// label's own.)
class PictureInterface : public QAccessibleWidget {
public:
    explicit PictureInterface(PictureFrame* box)
        : QAccessibleWidget(box, QAccessible::Graphic), box_(box) {}
    // A box played from the keyboard tells where its point is, first (see
    // regionChanged for how a screen reader learns of a change).
    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        const KeyboardPoint* point = box_->keyboardPoint();
        if (t != QAccessible::Description || !point || point->region().isEmpty())
            return own;
        return own.isEmpty() ? point->region() : point->region() + QStringLiteral(". ") + own;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

private:
    PictureFrame* box_;
};

// What a picture box holds: never valid, so that Qt tells assistive
// technology nothing of it, not even its showing with its window.
class HeldInterface : public QAccessibleWidget {
public:
    explicit HeldInterface(QWidget* w) : QAccessibleWidget(w) {}
    bool isValid() const override { return false; }
};

bool heldByAPictureBox(const QWidget* w) {
    for (const QWidget* up = w->parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (qobject_cast<const PictureFrame*>(up))
            return true;
    return false;
}

// Qt's cache of accessible interfaces owns what a factory returns and deletes
// it with its object.
QAccessibleInterface* interfaceFor(const QString&, QObject* object) {
    if (auto* box = qobject_cast<PictureFrame*>(object))
        return new PictureInterface(box);
    if (auto* action = qobject_cast<QAction*>(object))
        return menuTitleInterface(action);
    // A plain widget to Qt, a window to the person.
    if (auto* window = qobject_cast<FormWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    if (auto* announcer = qobject_cast<Announcer*>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    auto* w = qobject_cast<QWidget*>(object);
    if (w && heldByAPictureBox(w))
        return new HeldInterface(w);
    return nullptr;
}

} // namespace

void installAccessibility() {
    QAccessible::installFactory(interfaceFor);
}

void removeAccessibility() {
    QAccessible::removeFactory(interfaceFor);
}

void heldFromNowOn(QWidget& control) {
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&control);
    if (made && made->isValid())
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void regionChanged(QWidget& box) {
    // The box's description leads with the region. A screen reader keeps
    // what it read of the focused object until it is told of a change, and
    // reads out a changed description, all of it, where the region alone is
    // announced already; told that the box has the focus, it reads it anew
    // when asked, and says nothing of a focus it has already.
    if (!box.hasFocus())
        return;
    QAccessibleEvent focused(&box, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

Announcer::Announcer(QWidget* window) : QWidget(window) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
    // Hidden with its window, so that the window shown again does not repeat
    // the last text.
    window->installEventFilter(this);
}

void Announcer::announce(const QString& text) {
    setAccessibleName(text);
    if (!parentWidget()->isVisible())
        return;
    if (isHidden()) {
        // Qt tells of the showing itself.
        show();
        return;
    }
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void Announcer::announceOnOpening(const QString& text) {
    opening_ = text;
}

bool Announcer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != parentWidget())
        return false;
    switch (event->type()) {
    case QEvent::Hide:
        hide();
        opened_ = false;
        break;
    case QEvent::WindowActivate:
        // After the events of the activation itself, the focus among them:
        // a screen reader that tells a new focus cuts short what it was
        // saying.
        if (!opened_ && !opening_.isEmpty())
            QMetaObject::invokeMethod(
                this, [this] { announce(opening_); }, Qt::QueuedConnection);
        opened_ = true;
        break;
    default:
        break;
    }
    return false;
}

} // namespace runtime::detail
