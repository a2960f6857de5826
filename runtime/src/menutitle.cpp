// SPDX-License-Identifier: GPL-3.0-or-later
#include "menutitle.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace runtime::detail {

namespace {

constexpr char nameProperty[] = "runtimeAccessibleName";

QMenuBar* barOf(QAction* action) {
    for (QObject* o : action->associatedObjects())
        if (auto* bar = qobject_cast<QMenuBar*>(o))
            return bar;
    return nullptr;
}

// What Qt tells of a title of the menu bar, but for its name: its place in
// the bar, whether the bar's keyboard is on it, and its menu as its one child.
class MenuTitleInterface : public QAccessibleInterface {
public:
    explicit MenuTitleInterface(QAction* action) : action_(action) {}

    bool isValid() const override { return action_ && barOf(action_); }
    QObject* object() const override { return action_; }
    QWindow* window() const override {
        QMenuBar* bar = barOf(action_);
        return bar && bar->window() ? bar->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(barOf(action_));
    }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && action_->menu()
                   ? QAccessible::queryAccessibleInterface(action_->menu())
                   : nullptr;
    }
    int childCount() const override { return action_->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && action_->menu() && child->object() == action_->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* menu = child(0);
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? action_->property(nameProperty).toString() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QMenuBar* bar = barOf(action_);
        if (!bar)
            return {};
        return bar->actionGeometry(action_).translated(bar->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        QMenuBar* bar = barOf(action_);
        s.focusable = true;
        s.hasPopup = action_->menu() != nullptr;
        if (!bar || !bar->isVisible() || !action_->isVisible())
            s.invisible = true;
        if (bar && bar->activeAction() == action_)
            s.focused = true;
        if (!action_->isEnabled())
            s.disabled = true;
        return s;
    }

private:
    QPointer<QAction> action_;
};

} // namespace

void nameMenuTitle(QAction& title, const QString& name) {
    title.setProperty(nameProperty, name);
}

QAccessibleInterface* menuTitleInterface(QAction* action) {
    if (!action || !action->property(nameProperty).isValid())
        return nullptr;
    return new MenuTitleInterface(action);
}

} // namespace runtime::detail
