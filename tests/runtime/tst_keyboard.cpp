// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard, sent through the top-level window as the window system sends
// it: the default button, access keys, Space and Enter on a focused button,
// menu items, the tab order and the first focus.
#include "fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenuBar>
#include <QtTest>

using namespace runtime;
using fixture::act;
using fixture::log;
using support::focusName;

namespace {

using fixture::fromPixels;

// A picture box first in the tab order, then "other", then the default
// button "ok"; "grey" hidden; "far" takes no focus.
std::vector<Binding> keysBindings();
const WindowDef keys{
    .name = "keys",
    .title = "Touches",
    .clientWidth = 300 * 15,
    .clientHeight = 150 * 15,
    .left = 1500,
    .top = 1500,
    .menus = {{"mnufich", "&Fichier", {{"mnuquit", "&Quitter"}, {"mnuopen", "&Ouvrir"}}},
              {"mnuhelp", "&?", {{"mnuabout", "A &propos"}}}},
    .controls =
        {
            {.name = "pic",
             .kind = Kind::PictureBox,
             .rect = fromPixels(10, 10, 40, 40),
             .tabIndex = 0},
            {.name = "ok",
             .kind = Kind::CommandButton,
             .rect = fromPixels(60, 10, 80, 30),
             .text = "&Valider",
             .tabIndex = 2,
             .isDefault = true},
            {.name = "other",
             .kind = Kind::CommandButton,
             .rect = fromPixels(150, 10, 80, 30),
             .text = "&Autre",
             .tabIndex = 1},
            {.name = "grey",
             .kind = Kind::CommandButton,
             .rect = fromPixels(60, 50, 80, 30),
             .text = "&Gris",
             .visible = false,
             .tabIndex = 3},
            {.name = "far",
             .kind = Kind::CommandButton,
             .rect = fromPixels(150, 50, 80, 30),
             .text = "&Loin"},
            {.name = "lbl",
             .kind = Kind::Label,
             .rect = fromPixels(10, 100, 200, 20),
             .text = "&Étiquette",
             .tabIndex = 4},
        },
    .bindings = keysBindings,
};
std::vector<Binding> keysBindings() {
    std::vector<Binding> b;
    for (const char* name : {"ok", "other", "grey", "far", "lbl", "mnuquit", "mnuopen", "mnuabout"})
        b.push_back({name, Event::Click, act(QString::fromUtf8(name))});
    return b;
}

// The tab order differs from the stacking order; the first of the order is a
// label and the second hidden, so the first focus goes to the third.
const WindowDef tabs{
    .name = "tabs",
    .title = "Tabulations",
    .clientWidth = 300 * 15,
    .clientHeight = 150 * 15,
    .left = 1500,
    .top = 1500,
    .controls =
        {
            {.name = "c",
             .kind = Kind::CommandButton,
             .rect = fromPixels(10, 10, 60, 30),
             .text = "c",
             .tabIndex = 2},
            {.name = "lab",
             .kind = Kind::Label,
             .rect = fromPixels(80, 10, 60, 30),
             .text = "lab",
             .tabIndex = 0},
            {.name = "hid",
             .kind = Kind::CommandButton,
             .rect = fromPixels(150, 10, 60, 30),
             .text = "hid",
             .visible = false,
             .tabIndex = 1},
            {.name = "b",
             .kind = Kind::CommandButton,
             .rect = fromPixels(10, 50, 60, 30),
             .text = "b",
             .tabIndex = 3},
            {.name = "none",
             .kind = Kind::CommandButton,
             .rect = fromPixels(80, 50, 60, 30),
             .text = "none"},
            {.name = "box",
             .kind = Kind::PictureBox,
             .rect = fromPixels(150, 50, 60, 30),
             .tabIndex = 4},
            {.name = "a",
             .kind = Kind::CommandButton,
             .rect = fromPixels(10, 90, 60, 30),
             .text = "a",
             .tabIndex = 6},
            {.name = "t", .kind = Kind::Timer, .interval = 100, .tabIndex = 5},
        },
};

} // namespace

class Keyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<fixture::Run> run;
    QWidget* window = nullptr;

    QStringList press(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        log().clear();
        support::typeKey(window, k, m);
        return log();
    }
    QStringList alt(char c) {
        log().clear();
        support::typeKey(window, c, Qt::AltModifier);
        return log();
    }
    void focus(const char* name) {
        window->findChild<QWidget*>(name)->setFocus(Qt::OtherFocusReason);
    }

private slots:
    void init() {
        run = std::make_unique<fixture::Run>();
        window = fixture::showActive(*run, keys);
        QVERIFY(window);
    }
    void cleanup() {
        run.reset();
        window = nullptr;
    }

    // --- Enter and Space ------------------------------------------------

    // Enter clicks a focused button, and the default button when the focus
    // is on no other button; Space clicks a focused button only. Neither
    // moves the focus.
    void enterAndSpace_data() {
        QTest::addColumn<QString>("focus");         // "nothing": no control has it
        QTest::addColumn<QString>("defaultButton"); // shown, hidden, or hidden and shown again
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("clicked");
        const int none = Qt::NoModifier;
        const int keypad = Qt::KeypadModifier;
        const QStringList nothing;
        QTest::newRow("Enter, a picture box focused: the default button")
            << "pic"
            << "shown" << int(Qt::Key_Return) << none << QStringList{"ok"};
        QTest::newRow("keypad Enter, a picture box focused: the default button")
            << "pic"
            << "shown" << int(Qt::Key_Enter) << keypad << QStringList{"ok"};
        QTest::newRow("Enter, nothing focused: the default button")
            << "nothing"
            << "shown" << int(Qt::Key_Return) << none << QStringList{"ok"};
        QTest::newRow("Enter, the default button focused")
            << "ok"
            << "shown" << int(Qt::Key_Return) << none << QStringList{"ok"};
        QTest::newRow("Enter, another button focused: that one")
            << "other"
            << "shown" << int(Qt::Key_Return) << none << QStringList{"other"};
        QTest::newRow("keypad Enter, another button focused: that one")
            << "other"
            << "shown" << int(Qt::Key_Enter) << keypad << QStringList{"other"};
        QTest::newRow("Enter, the default button hidden")
            << "pic"
            << "hidden" << int(Qt::Key_Return) << none << nothing;
        QTest::newRow("Enter, the default button hidden and shown again")
            << "pic"
            << "shown again" << int(Qt::Key_Return) << none << QStringList{"ok"};
        QTest::newRow("Ctrl+Enter")
            << "pic"
            << "shown" << int(Qt::Key_Return) << int(Qt::ControlModifier) << nothing;
        QTest::newRow("Shift+Enter")
            << "pic"
            << "shown" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << nothing;
        QTest::newRow("Space, a button focused")
            << "other"
            << "shown" << int(Qt::Key_Space) << none << QStringList{"other"};
        QTest::newRow("Space, the default button focused")
            << "ok"
            << "shown" << int(Qt::Key_Space) << none << QStringList{"ok"};
        QTest::newRow("Space, a picture box focused")
            << "pic"
            << "shown" << int(Qt::Key_Space) << none << nothing;
    }
    void enterAndSpace() {
        QFETCH(QString, focus);
        QFETCH(QString, defaultButton);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, clicked);
        if (focus == QLatin1String("nothing"))
            QApplication::focusWidget()->clearFocus();
        else
            this->focus(qPrintable(focus));
        CommandButton& ok = run->form(keys).control<CommandButton>("ok");
        if (defaultButton != QLatin1String("shown"))
            ok.setVisible(false);
        if (defaultButton == QLatin1String("shown again"))
            ok.setVisible(true);
        QCOMPARE(press(Qt::Key(key), Qt::KeyboardModifiers(modifiers)), clicked);
        QCOMPARE(focusName(), focus);
    }

    // --- Access keys ----------------------------------------------------

    void altAndTheLetterClicksTheButton() {
        QCOMPARE(alt('v'), QStringList{"ok"});
        QCOMPARE(alt('a'), QStringList{"other"});
        // Whatever has the focus, and from any focus.
        focus("other");
        QCOMPARE(alt('v'), QStringList{"ok"});
        // A button that never takes the focus answers its access key as well.
        QCOMPARE(alt('l'), QStringList{"far"});
    }

    void accessKeyIgnoresCase() { QCOMPARE(alt('V'), QStringList{"ok"}); }

    void hiddenButtonTakesNoAccessKey() {
        QCOMPARE(alt('g'), QStringList{});
        run->form(keys).control<CommandButton>("grey").setVisible(true);
        QCOMPARE(alt('g'), QStringList{"grey"});
        run->form(keys).control<CommandButton>("grey").setVisible(false);
        QCOMPARE(alt('g'), QStringList{});
    }

    void captionShowsTheAccessKey() {
        QCOMPARE(run->form(keys).control<CommandButton>("ok").caption(), std::string("&Valider"));
        auto* ok = window->findChild<QAbstractButton*>("ok");
        QVERIFY(ok);
        QCOMPARE(ok->text(), QString("&Valider"));
        QCOMPARE(ok->shortcut(), QKeySequence::mnemonic("&Valider"));
        // The name a screen reader says, without the marker.
        QCOMPARE(ok->accessibleName(), QString("Valider"));
    }

    // --- Menu items -----------------------------------------------------

    void menuItemClicksItsHandler() {
        log().clear();
        support::menuItem(window, "mnuopen")->trigger();
        QCOMPARE(log(), QStringList{"mnuopen"});
        support::menuItem(window, "mnuabout")->trigger();
        QCOMPARE(log(), (QStringList{"mnuopen", "mnuabout"}));
    }

    void menuItemsHaveTheirCaptions() {
        QCOMPARE(support::menuItem(window, "mnuquit")->text(), QString("&Quitter"));
        QCOMPARE(support::menuItem(window, "mnuabout")->text(), QString("A &propos"));
        QCOMPARE(support::menuItem(window, "mnufich")->text(), QString("&Fichier"));
    }

    void menuItemsOfAHiddenWindowDoNothing() {
        run->form(keys).hide();
        log().clear();
        QAction* quit = support::menuItem(window, "mnuquit");
        quit->trigger();
        QCOMPARE(log(), QStringList{});
        QVERIFY(!run->program->ended());
    }

    // After Alt alone the menu bar has the keyboard; a mouse press anywhere
    // in the window takes it back, to where the focus was, so that Down and
    // Enter then choose nothing in the menus and keep their meaning.
    void aMousePressEndsTheMenuBarsKeyboard_data() {
        QTest::addColumn<QString>("pressOn"); // empty: no press
        QTest::addColumn<QStringList>("reached");
        QTest::newRow("no press: Down and Enter choose Quitter") << "" << QStringList{"mnuquit"};
        QTest::newRow("a press on a picture box: Enter for the default button")
            << "pic" << QStringList{"ok"};
        QTest::newRow("a press on a label: its click, then the default button")
            << "lbl" << QStringList{"lbl", "ok"};
        QTest::newRow("a press on the window's own background") << "client" << QStringList{"ok"};
    }
    void aMousePressEndsTheMenuBarsKeyboard() {
        QFETCH(QString, pressOn);
        QFETCH(QStringList, reached);
        focus("pic");
        log().clear();
        support::typeKey(window, Qt::Key_Alt);
        auto* bar = window->findChild<QMenuBar*>();
        QVERIFY(bar->hasFocus());
        QVERIFY(bar->activeAction());
        if (!pressOn.isEmpty()) {
            QWidget* target = window->findChild<QWidget*>(pressOn);
            const QPoint corner = target->mapTo(window, QPoint(2, 2));
            support::clickAt(window, corner);
            QCOMPARE(focusName(), QString("pic"));
            QVERIFY(!bar->activeAction());
        }
        support::typeKey(window, Qt::Key_Down);
        if (QWidget* popup = QApplication::activePopupWidget())
            QTest::keyClick(popup->windowHandle(), Qt::Key_Return);
        else
            support::typeKey(window, Qt::Key_Return);
        QCOMPARE(log(), reached);
    }

    // --- Keys with no meaning -------------------------------------------

    void keysWithNoMeaningDoNothing() {
        log().clear();
        support::typeKey(window, Qt::Key_F5);
        support::typeKey(window, Qt::Key_Escape);
        support::typeKey(window, Qt::Key_Z, Qt::ControlModifier);
        support::typeKey(window, 'x');
        support::typeKey(window, 'z', Qt::AltModifier);
        support::typeKey(window, Qt::Key_Delete);
        support::typeKey(window, Qt::Key_Up);
        focus("other");
        support::typeKey(window, 'q');
        support::typeKey(window, Qt::Key_Escape);
        QCOMPARE(log(), QStringList{});
        QVERIFY(!run->program->ended());
        QCOMPARE(press(Qt::Key_Space), QStringList{"other"});
    }

    // --- Tab order and first focus --------------------------------------

    void firstFocusGoesToTheFirstVisibleControlOfTheOrder() {
        run->form(keys).unload();
        window = fixture::showActive(*run, tabs);
        QVERIFY(window);
        // lab is a label, hid is hidden: c is the first that takes the focus.
        QCOMPARE(focusName(), QString("c"));
    }

    void tabFollowsTheDefinitionsOrder() {
        run->form(keys).unload();
        window = fixture::showActive(*run, tabs);
        QVERIFY(window);
        QStringList order{focusName()};
        for (int k = 0; k < 4; ++k) {
            support::typeKey(window, Qt::Key_Tab);
            order << focusName();
        }
        QCOMPARE(order, (QStringList{"c", "b", "box", "a", "c"}));
        QStringList back{focusName()};
        for (int k = 0; k < 4; ++k) {
            support::typeKey(window, Qt::Key_Backtab, Qt::ShiftModifier);
            back << focusName();
        }
        QCOMPARE(back, (QStringList{"c", "a", "box", "b", "c"}));
    }

    void shownControlJoinsTheTabOrderInItsPlace() {
        run->form(keys).unload();
        window = fixture::showActive(*run, tabs);
        QVERIFY(window);
        run->form(tabs).control<CommandButton>("hid").setVisible(true);
        // hid comes after a (the last) and before c, wrapping round.
        window->findChild<QWidget*>("a")->setFocus(Qt::OtherFocusReason);
        support::typeKey(window, Qt::Key_Tab);
        QCOMPARE(focusName(), QString("hid"));
        support::typeKey(window, Qt::Key_Tab);
        QCOMPARE(focusName(), QString("c"));
        // Hidden again, Tab passes it by.
        run->form(tabs).control<CommandButton>("hid").setVisible(false);
        support::typeKey(window, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QString("a"));
    }

    void labelsAndControlsWithNoPlaceNeverTakeTheFocus() {
        run->form(keys).unload();
        window = fixture::showActive(*run, tabs);
        QVERIFY(window);
        for (const char* name : {"lab", "none"})
            QCOMPARE(window->findChild<QWidget*>(name)->focusPolicy(), Qt::NoFocus);
        // Not even a click on it.
        support::clickAt(window, support::middleOf(window, "none"));
        support::clickAt(window, support::middleOf(window, "lab"));
        QCOMPARE(focusName(), QString("c"));
    }

    // The first of the order, not where the focus was when it was hidden.
    void aWindowShownAgainHasItsFirstFocus() {
        support::typeKey(window, Qt::Key_Tab);
        QCOMPARE(focusName(), QString("other"));
        run->form(keys).hide();
        QWidget* other = fixture::showActive(*run, tabs);
        QVERIFY(other);
        run->form(keys).show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_COMPARE(focusName(), QString("pic"));
    }

    void keysDefaultFocusAfterShow() {
        // The keys window: the picture box is first of its order.
        QCOMPARE(focusName(), QString("pic"));
        support::typeKey(window, Qt::Key_Tab);
        QCOMPARE(focusName(), QString("other"));
        support::typeKey(window, Qt::Key_Tab);
        QCOMPARE(focusName(), QString("ok"));
        support::typeKey(window, Qt::Key_Tab);
        QCOMPARE(focusName(), QString("pic"));
    }
};

QTEST_MAIN(Keyboard)
#include "tst_keyboard.moc"
