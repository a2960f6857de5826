// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "keyboardpoint.h"
#include "menutitle.h"
#include "text.h"
#include "widgets.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QEvent>

namespace runtime::detail {

namespace {

// A picture: its name and description come from the definition, and it has
// no children, neither its client area nor the controls it holds, but the
// point of a box played from the keyboard. (An interface refused to a label
// alone does not hide it: Qt falls back to the label's own.)
class PictureInterface : public QAccessibleWidget {
public:
    explicit PictureInterface(PictureFrame* box)
        : QAccessibleWidget(box, QAccessible::Graphic), box_(box) {}
    // A box played from the keyboard tells where its point is and its
    // window's last answer, first (see toldAnew for how a screen reader
    // learns of a change).
    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        const KeyboardPoint* point = box_->keyboardPoint();
        if (t != QAccessible::Description || !point)
            return own;
        return sentences({point->told(), own});
    }
    int childCount() const override { return box_->keyboardPoint() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        KeyboardPoint* point = box_->keyboardPoint();
        return index == 0 && point ? QAccessible::queryAccessibleInterface(point) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() && child->object() == box_->keyboardPoint() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* point = child(0);
        return point && point->rect().contains(x, y) ? point : nullptr;
    }

private:
    PictureFrame* box_;
};

// The point of a box played from the keyboard, inside its picture: named in
// words, telling what the box tells first, and where its cross is on the
// screen, so that a magnifier told that it has the focus shows it.
class PointInterface : public QAccessibleObject {
public:
    explicit PointInterface(KeyboardPoint* point) : QAccessibleObject(point), point_(point) {}
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(&point_->box());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // A filler: a screen reader says no word for its role.
    QAccessible::Role role() const override { return QAccessible::Client; }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Its identifier too, which Qt would otherwise make of the objects'
        // own names up to the window's.
        case QAccessible::Identifier:
#endif
            return point_->name();
        case QAccessible::Description:
            return point_->told();
        default:
            return {};
        }
    }
    QRect rect() const override {
        const QRect cross = point_->cross();
        return {point_->client().mapToGlobal(cross.topLeft()), cross.size()};
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        s.focused = point_->crossShown();
        s.invisible = !point_->crossShown();
        return s;
    }

private:
    KeyboardPoint* point_;
};

// What a picture box holds: never valid, so that Qt tells assistive
// technology nothing of it, not even its showing with its window.
class UnseenInterface : public QAccessibleWidget {
public:
    explicit UnseenInterface(QWidget* w) : QAccessibleWidget(w) {}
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
    if (auto* point = qobject_cast<KeyboardPoint*>(object))
        return new PointInterface(point);
    if (auto* action = qobject_cast<QAction*>(object))
        return menuTitleInterface(action);
    // A plain widget to Qt, a window to the person.
    if (auto* window = qobject_cast<FormWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (auto* voice = qobject_cast<NotificationVoice*>(object))
        return new QAccessibleWidget(voice, QAccessible::Notification);
#endif
    auto* w = qobject_cast<QWidget*>(object);
    if (w && heldByAPictureBox(w))
        return new UnseenInterface(w);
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

void toldAnew(QWidget& box) {
    // A screen reader keeps what it read of the focused object until it is
    // told of a change, and reads out a changed description, all of it,
    // where what changed is announced already; told that the box has the
    // focus, it reads it anew when asked, and says nothing of a focus it has
    // already.
    if (!box.hasFocus())
        return;
    QAccessibleEvent focused(&box, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

void toldAsFocus(KeyboardPoint& point) {
    // Told again at every move, and a screen reader says nothing of a focus
    // it has already.
    if (!point.box().hasFocus())
        return;
    QAccessibleEvent focused(&point, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
NotificationVoice::NotificationVoice(QWidget* window) : QWidget(window) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void NotificationVoice::say(const QString& text) {
    setAccessibleName(text);
    if (isHidden()) {
        // Qt tells of the showing itself.
        show();
        return;
    }
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
#endif

Announcer::Announcer(QWidget* window) : QObject(window), window_(*window) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    for (NotificationVoice*& voice : voices_)
        voice = new NotificationVoice(window);
    // Hidden with their window, so that the window shown again does not
    // repeat the last text.
    window->installEventFilter(this);
#endif
}

void Announcer::announce(const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // An announcement of its own: a screen reader says the text alone.
    QAccessibleAnnouncementEvent announcement(&window_, text);
    QAccessible::updateAccessibility(&announcement);
#else
    // Said with the word of the role before it: before Qt 6.8 a program
    // has no other way to be heard wherever the focus is.
    voices_[next_]->say(text);
    next_ = (next_ + 1) % int(voices_.size());
#endif
}

bool Announcer::eventFilter(QObject* watched, QEvent* event) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (watched == &window_ && event->type() == QEvent::Hide)
        for (NotificationVoice* voice : voices_)
            voice->hide();
#else
    Q_UNUSED(watched);
    Q_UNUSED(event);
#endif
    return false;
}

} // namespace runtime::detail
