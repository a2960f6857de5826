// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology is told, with Qt's accessibility switched on:
// names and descriptions from the definitions and never a control's own
// name, picture boxes as pictures with nothing inside, and the labels whose
// text is announced each time the program shows them.
#include "fixture.h"
#include "support/accessibility.h"
#include "support/keys.h"

#include <QLabel>
#include <QMenuBar>
#include <QtTest>

using namespace runtime;
using support::AccessibilityRecorder;

namespace {

using fixture::fromPixels;

// "board" holds two labels, one with a text; "said" is announced, "quiet" is
// not; "bare" is a box without a name of its own.
const WindowDef speak{
    .name = "speak",
    .title = "Parole",
    .clientWidth = 300 * 15,
    .clientHeight = 200 * 15,
    .left = 1500,
    .top = 1500,
    .menus = {fixture::fileMenu,
              {"mnuhelp", "&?", {{"mnuabout", "A &propos"}}, "Aide et à propos"}},
    .controls =
        {
            {.name = "board",
             .kind = Kind::PictureBox,
             .rect = fromPixels(10, 10, 104, 84),
             .tabIndex = 0,
             .accessibleName = "Plateau",
             .description = "Clique dessus."},
            {.name = "zone",
             .kind = Kind::Label,
             .rect = fromPixels(0, 0, 50, 80),
             .container = "board",
             .background = Background::Transparent},
            {.name = "inside",
             .kind = Kind::Label,
             .rect = fromPixels(50, 0, 50, 20),
             .text = "Dedans",
             .container = "board"},
            {.name = "bare",
             .kind = Kind::PictureBox,
             .rect = fromPixels(130, 100, 60, 60),
             .tabIndex = 3},
            {.name = "ok",
             .kind = Kind::CommandButton,
             .rect = fromPixels(130, 10, 80, 30),
             .text = "&Valider",
             .tabIndex = 1},
            {.name = "other",
             .kind = Kind::CommandButton,
             .rect = fromPixels(130, 50, 80, 30),
             .text = "&Autre",
             .tabIndex = 2,
             .accessibleName = "Un autre bouton"},
            {.name = "said",
             .kind = Kind::Label,
             .rect = fromPixels(10, 110, 100, 20),
             .text = "Bravo !",
             .visible = false,
             .announced = true},
            {.name = "quiet",
             .kind = Kind::Label,
             .rect = fromPixels(10, 140, 100, 20),
             .text = "Chut",
             .visible = false},
            {.name = "empty", .kind = Kind::Label, .rect = fromPixels(10, 170, 100, 20)},
            {.name = "tick", .kind = Kind::Timer, .interval = 100},
        },
};

// The same without an announced label.
const WindowDef mute{
    .name = "mute",
    .title = "Muet",
    .clientWidth = 100 * 15,
    .clientHeight = 100 * 15,
    .left = 1500,
    .top = 1500,
    .controls = {{.name = "quiet",
                  .kind = Kind::Label,
                  .rect = fromPixels(10, 10, 50, 20),
                  .text = "Chut"}},
};

// A window that is read: its texts from the top down, and from the left
// along a line, whatever the order of the definition; a hidden label is not
// read.
const WindowDef reading{
    .name = "reading",
    .title = "Lecture",
    .clientWidth = 300 * 15,
    .clientHeight = 200 * 15,
    .left = 1500,
    .top = 1500,
    .controls =
        {
            {.name = "back",
             .kind = Kind::CommandButton,
             .rect = fromPixels(10, 160, 80, 30),
             .text = "&Retour",
             .tabIndex = 0},
            {.name = "end",
             .kind = Kind::Label,
             .rect = fromPixels(10, 120, 200, 20),
             .text = "Fin."},
            {.name = "right",
             .kind = Kind::Label,
             .rect = fromPixels(150, 50, 100, 20),
             .text = "Deux."},
            {.name = "left",
             .kind = Kind::Label,
             .rect = fromPixels(10, 50, 100, 20),
             .text = "Un."},
            {.name = "secret",
             .kind = Kind::Label,
             .rect = fromPixels(10, 80, 100, 20),
             .text = "Caché",
             .visible = false},
            {.name = "heading",
             .kind = Kind::Label,
             .rect = fromPixels(100, 10, 100, 20),
             .text = "TITRE"},
            {.name = "pic",
             .kind = Kind::PictureBox,
             .rect = fromPixels(220, 120, 60, 60),
             .tabIndex = 1},
        },
    .readOnOpening = true,
    .saidOnOpening = "Retour ramène en arrière.",
};

// A window that is played, and says where to go as it opens: its focus is on
// a button, the board is a Tab away. The board says what it shows the first
// time in the run it takes the focus, the other box too, with a text of its
// own; "second" is a window of the same run whose board says the same.
const WindowDef hinted{
    .name = "hinted",
    .title = "Indice",
    .clientWidth = 300 * 15,
    .clientHeight = 200 * 15,
    .left = 1500,
    .top = 1500,
    .controls =
        {
            {.name = "go",
             .kind = Kind::CommandButton,
             .rect = fromPixels(130, 10, 80, 30),
             .text = "&Aller",
             .tabIndex = 0},
            {.name = "board",
             .kind = Kind::PictureBox,
             .rect = fromPixels(10, 10, 104, 84),
             .tabIndex = 1,
             .accessibleName = "Plateau",
             .introduction = "Un plateau où cliquer."},
            {.name = "other",
             .kind = Kind::PictureBox,
             .rect = fromPixels(10, 100, 60, 60),
             .tabIndex = 2,
             .introduction = "Une autre image."},
        },
    .saidOnOpening = "Tab mène au plateau.",
};
const WindowDef second{
    .name = "second",
    .title = "Deuxième",
    .clientWidth = 200 * 15,
    .clientHeight = 200 * 15,
    .left = 1500,
    .top = 1500,
    .controls = {{.name = "board",
                  .kind = Kind::PictureBox,
                  .rect = fromPixels(10, 10, 104, 84),
                  .tabIndex = 0,
                  .introduction = "Un plateau où cliquer."}},
};

// Counts the events of some types that one widget receives.
class EventCounter : public QObject {
public:
    EventCounter(QWidget* w, QList<QEvent::Type> types) : types_(std::move(types)) {
        w->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (types_.contains(e->type()))
            ++count;
        return false;
    }

private:
    QList<QEvent::Type> types_;
};

QStringList controlNames(const WindowDef& def) {
    QStringList names{QString::fromUtf8(def.name)};
    for (const ControlDef& c : def.controls)
        names << QString::fromUtf8(c.name);
    for (const MenuDef& m : def.menus) {
        names << QString::fromUtf8(m.name);
        for (const MenuItemDef& item : m.items)
            names << QString::fromUtf8(item.name);
    }
    return names;
}

} // namespace

class Accessibility : public QObject {
    Q_OBJECT

    std::unique_ptr<fixture::Run> run;
    std::unique_ptr<AccessibilityRecorder> recorder;
    QWidget* window = nullptr;

    Form& f() { return run->form(speak); }

    // Each announcement after the first focus, which would cut it short.
    bool announcedAfterTheFocus() const {
        qsizetype focus = -1, announced = -1;
        const QList<support::AccessibleEvent>& events = recorder->events();
        for (qsizetype k = 0; k < events.size(); ++k) {
            if (events[k].type == QAccessible::Focus && focus < 0)
                focus = k;
            if (AccessibilityRecorder::isAnnouncement(events[k]) && announced < 0)
                announced = k;
        }
        return focus >= 0 && announced > focus;
    }
    // What a screen reader has heard once the event loop has run what the
    // program left for it: an answer is told after its handler.
    QStringList heard() const {
        QCoreApplication::processEvents();
        return recorder->announcements();
    }
    QAccessibleInterface* of(const char* control) const {
        return QAccessible::queryAccessibleInterface(window->findChild<QWidget*>(control));
    }

private slots:
    void init() {
        recorder = std::make_unique<AccessibilityRecorder>();
        run = std::make_unique<fixture::Run>();
        window = fixture::showActive(*run, speak);
        QVERIFY(window);
        recorder->clear();
    }
    void cleanup() {
        run.reset();
        recorder.reset();
        window = nullptr;
    }

    void namesComeFromTheDefinition_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("a named box") << "board" << int(QAccessible::Graphic) << "Plateau"
                                     << "Clique dessus.";
        QTest::newRow("a box with no name: none") << "bare" << int(QAccessible::Graphic) << ""
                                                  << "";
        QTest::newRow("a button: its caption") << "ok" << int(QAccessible::Button) << "Valider"
                                               << "";
        QTest::newRow("a button named otherwise")
            << "other" << int(QAccessible::Button) << "Un autre bouton"
            << "";
        QTest::newRow("a label: its text") << "said" << int(QAccessible::StaticText) << "Bravo !"
                                           << "";
        QTest::newRow("a label without text: no name")
            << "empty" << int(QAccessible::StaticText) << ""
            << "";
    }
    void namesComeFromTheDefinition() {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QAccessibleInterface* i = of(qPrintable(control));
        QVERIFY(i);
        QCOMPARE(int(i->role()), role);
        QCOMPARE(i->text(QAccessible::Name), name);
        QCOMPARE(i->text(QAccessible::Description), description);
    }

    // A title whose caption is no word is named otherwise, on the bar and
    // as an open menu; the bar still shows its caption.
    void aMenuTitleMayHaveANameOfItsOwn() {
        auto* bar = window->findChild<QMenuBar*>();
        QVERIFY(bar);
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(bar);
        QVERIFY(i);
        QStringList titles;
        for (int k = 0; k < i->childCount(); ++k)
            titles << i->child(k)->text(QAccessible::Name);
        QCOMPARE(titles, (QStringList{"Fichier", "Aide et à propos"}));
        QAccessibleInterface* help = i->child(1);
        QCOMPARE(help->role(), QAccessible::MenuItem);
        QCOMPARE(help->parent()->object(), bar);
        QCOMPARE(i->indexOfChild(help), 1);
        QVERIFY(!help->state().invisible);
        QCOMPARE(
            help->rect(),
            bar->actionGeometry(bar->actions().at(1)).translated(bar->mapToGlobal(QPoint(0, 0))));
        QCOMPARE(help->childCount(), 1);
        QCOMPARE(help->child(0)->text(QAccessible::Name), QString("Aide et à propos"));
        QCOMPARE(help->child(0)->child(0)->text(QAccessible::Name), QString("A propos"));
        QCOMPARE(bar->actions().at(1)->text(), QString("&?"));
        bar->setActiveAction(bar->actions().at(1));
        QVERIFY(help->state().focused);
    }

    // Each control that takes the focus tells the window's texts, in the
    // order they are read, so a screen reader says them as the window opens
    // and each time it reads that control.
    void aWindowThatIsReadAnnouncesItsTextsAsItOpens() {
        QWidget* read = fixture::showActive(*run, reading);
        QVERIFY(read);
        const QStringList texts{QStringLiteral("TITRE Un. Deux. Fin. Retour ramène en arrière.")};
        QTRY_COMPARE(recorder->announcements(), texts);
        QVERIFY(announcedAfterTheFocus());
        QAccessibleInterface* back =
            QAccessible::queryAccessibleInterface(read->findChild<QWidget*>("back"));
        QCOMPARE(back->text(QAccessible::Name), QString("Retour"));
        QCOMPARE(back->text(QAccessible::Description), QString());
        QVERIFY(back->state().focused);
        // Once for each opening: not again as the window comes back to the
        // front.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        read->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(read));
        QTest::qWait(20);
        QCOMPARE(recorder->announcements(), texts);
        // A window that is played announces nothing as it opens.
        QCOMPARE(of("ok")->text(QAccessible::Description), QString());
    }

    // Walked as a screen reader walks it: the window by its title, the menus
    // by their captions, nothing by its own name, nothing of what a box
    // holds.
    void theTreeTellsNoOwnNameAndNothingInsideABox() {
        const QList<support::AccessibleNode> tree = support::accessibleTree(window);
        QVERIFY(!tree.isEmpty());
        QCOMPARE(tree.front().name, QString("Parole"));
        const QStringList own = controlNames(speak) << "client";
        QStringList names, wrong;
        for (const support::AccessibleNode& n : tree) {
            names << n.name;
            if (own.contains(n.name) || own.contains(n.description))
                wrong << n.name + " / " + n.description;
            for (const char* inside : {"zone", "inside"})
                if (n.object == window->findChild<QObject*>(inside))
                    wrong << QString("%1 is offered").arg(inside);
        }
        QCOMPARE(wrong, QStringList());
        for (const char* expected : {"Fichier", "Quitter", "Plateau", "Valider", "Bravo !", "Chut"})
            QVERIFY2(names.contains(expected), expected);
        QVERIFY(!names.contains("Dedans"));
        QAccessibleInterface* board = of("board");
        QCOMPARE(board->childCount(), 0);
        QCOMPARE(board->child(0), nullptr);
        const QRect r = board->rect();
        QCOMPARE(board->childAt(r.center().x(), r.center().y()), nullptr);
        // The box is one object: the window's interface finds it there, not
        // what lies inside it.
        QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window);
        QAccessibleInterface* client = top->childAt(r.center().x(), r.center().y());
        QVERIFY(client);
        QCOMPARE(client->childAt(r.center().x(), r.center().y())->object(),
                 window->findChild<QObject*>("board"));
    }

    // Not even an event: what the box holds tells nothing when it, or its
    // window, is shown.
    void whatABoxHoldsTellsNothing() {
        QWidget* board = window->findChild<QWidget*>("board");
        f().control<Label>("inside").setVisible(false);
        f().control<Label>("inside").setVisible(true);
        f().hide();
        QCoreApplication::processEvents();
        f().show();
        QCoreApplication::processEvents();
        QStringList told;
        bool boardShown = false;
        for (const support::AccessibleEvent& e : recorder->events()) {
            auto* w = qobject_cast<QWidget*>(e.object);
            if (e.told && w && w != board && board->isAncestorOf(w))
                told << w->objectName() + " " + QString::number(int(e.type), 16);
            boardShown =
                boardShown || (e.told && e.object == board && e.type == QAccessible::ObjectShow);
        }
        QCOMPARE(told, QStringList());
        QVERIFY(boardShown);
        QVERIFY(!of("inside")->isValid());
        QVERIFY(of("board")->isValid());
    }

    void theStatesAreTheControls() {
        QAccessibleInterface* board = of("board");
        QVERIFY(board->state().focusable);
        QVERIFY(board->state().focused);
        QVERIFY(!board->state().invisible);
        QVERIFY(of("said")->state().invisible);
        support::typeKey(window, Qt::Key_Tab);
        QVERIFY(!board->state().focused);
        QVERIFY(of("ok")->state().focused);
    }

    // Each showing is heard once, a showing of a label already shown too;
    // a hiding, or a label that does not ask for it, is not heard.
    void anAnnouncedLabelIsHeardAtEachShowing() {
        Label& said = f().control<Label>("said");
        said.setVisible(true);
        QCOMPARE(heard(), QStringList{"Bravo !"});
        QVERIFY(window->findChild<QWidget*>("said")->isVisible());
        said.setVisible(true);
        QCOMPARE(heard(), (QStringList{"Bravo !", "Bravo !"}));
        said.setVisible(false);
        f().control<Label>("quiet").setVisible(true);
        QCOMPARE(heard(), (QStringList{"Bravo !", "Bravo !"}));
        said.setVisible(true);
        QCOMPARE(heard(), (QStringList{"Bravo !", "Bravo !", "Bravo !"}));
    }

    // Shown again while shown, the label itself is left alone: not hidden
    // and shown, no event of its own for assistive technology.
    void aLabelShownAgainIsLeftAlone() {
        Label& said = f().control<Label>("said");
        said.setVisible(true);
        QCoreApplication::processEvents();
        QWidget* label = window->findChild<QWidget*>("said");
        recorder->clear();
        EventCounter counter(label, {QEvent::Show, QEvent::Hide});
        said.setVisible(true);
        QCoreApplication::processEvents();
        QCOMPARE(counter.count, 0);
        for (const support::AccessibleEvent& e : recorder->events())
            QVERIFY2(e.object != label, "an event of the label itself");
        QCOMPARE(recorder->announcements(), QStringList{"Bravo !"});
    }

    // Heard from a window on the screen only, and a window shown again does
    // not repeat what it said before.
    void aWindowOffTheScreenSaysNothing() {
        f().hide();
        QCoreApplication::processEvents();
        f().control<Label>("said").setVisible(true);
        QCOMPARE(heard(), QStringList());
        f().show();
        QCoreApplication::processEvents();
        QCOMPARE(heard(), QStringList());
        f().control<Label>("said").setVisible(true);
        QCOMPARE(heard(), QStringList{"Bravo !"});
        f().hide();
        QCoreApplication::processEvents();
        f().show();
        QCoreApplication::processEvents();
        QCOMPARE(heard(), QStringList{"Bravo !"});
    }

    // Each time the window opens, after its focus; nothing as it comes back
    // to the front.
    void aWindowMaySayWhereToGoAsItOpens() {
        QWidget* w = fixture::showActive(*run, hinted);
        QVERIFY(w);
        const QString hint = QStringLiteral("Tab mène au plateau.");
        QTRY_COMPARE(recorder->announcements(), QStringList{hint});
        QVERIFY(announcedAfterTheFocus());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCoreApplication::processEvents();
        QCOMPARE(recorder->announcements(), QStringList{hint});
        run->form(hinted).unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(fixture::showActive(*run, hinted));
        QTRY_COMPARE(recorder->announcements(), (QStringList{hint, hint}));
    }

    // The first time in the run that a control with that text takes the
    // focus, once it is told: not again, in that window or another, nor
    // after a load afresh.
    void anIntroductionIsHeardOnceInARun() {
        const QString board = QStringLiteral("Un plateau où cliquer.");
        const QString other = QStringLiteral("Une autre image.");
        const QString hint = QStringLiteral("Tab mène au plateau.");
        QWidget* w = fixture::showActive(*run, hinted);
        QVERIFY(w);
        QTRY_COMPARE(recorder->announcements(), QStringList{hint});
        support::typeKey(w, Qt::Key_Tab);
        QTRY_COMPARE(recorder->announcements(), (QStringList{hint, board}));
        for (const char* key : {"Tab", "Shift+Backtab", "Shift+Backtab", "Tab", "Tab"})
            QVERIFY(support::typeKeys(w, key));
        QCoreApplication::processEvents();
        QCOMPARE(recorder->announcements(), (QStringList{hint, board, other}));
        run->form(hinted).unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget* s = fixture::showActive(*run, second);
        QVERIFY(s);
        QCOMPARE(support::focusName(), QString("board"));
        QCoreApplication::processEvents();
        QCOMPARE(recorder->announcements(), (QStringList{hint, board, other}));

        // A run of its own hears it again.
        run.reset();
        recorder->clear();
        run = std::make_unique<fixture::Run>();
        s = fixture::showActive(*run, second);
        QVERIFY(s);
        QTRY_COMPARE(recorder->announcements(), QStringList{board});
        QVERIFY(announcedAfterTheFocus());
    }

    // The announcer: before Qt 6.8, two objects of the notification role in
    // a window with an announced label, each hidden until it says its first
    // text, that say the texts in turn, and none elsewhere; from 6.8 on,
    // announcements need no object, and none is in the tree.
    void theAnnouncerIsInTheTreeOfItsWindowOnly() {
        const auto notifications = [](QWidget* w) {
            QList<support::AccessibleNode> found;
            for (const support::AccessibleNode& n : support::accessibleTree(w))
                if (n.role == QAccessible::Notification)
                    found << n;
            return found;
        };
        QList<support::AccessibleNode> found = notifications(window);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        f().control<Label>("said").setVisible(true);
        QCOMPARE(heard(), QStringList{"Bravo !"});
        QCOMPARE(found.size(), 0);
        QCOMPARE(notifications(window).size(), 0);
#else
        const auto seen = [&] {
            QStringList states;
            for (const support::AccessibleNode& n : notifications(window))
                states << (n.state.invisible ? "hidden" : n.name) +
                              (n.state.focusable ? " focusable" : "");
            return states;
        };
        QCOMPARE(seen(), (QStringList{"hidden", "hidden"}));
        Label& said = f().control<Label>("said");
        said.setVisible(true);
        QCoreApplication::processEvents();
        QCOMPARE(seen(), (QStringList{"Bravo !", "hidden"}));
        window->findChild<QLabel*>("said")->setText("Encore");
        said.setVisible(true);
        QCoreApplication::processEvents();
        QCOMPARE(seen(), (QStringList{"Bravo !", "Encore"}));
        window->findChild<QLabel*>("said")->setText("Bis");
        said.setVisible(true);
        QCoreApplication::processEvents();
        QCOMPARE(seen(), (QStringList{"Bis", "Encore"}));
        QCOMPARE(recorder->announcements(), (QStringList{"Bravo !", "Encore", "Bis"}));
#endif

        QWidget* other = fixture::showActive(*run, mute);
        QVERIFY(other);
        QCOMPARE(notifications(other).size(), 0);
    }

    // The windows that assistive technology finds under the program are its
    // loaded ones: not one the runtime keeps hidden for a later load.
    void theProgramListsItsLoadedWindowsOnly() {
        const auto listed = []() -> QStringList {
            QStringList titles;
            QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
            for (int k = 0; k < app->childCount(); ++k) {
                QAccessibleInterface* child = app->child(k);
                titles << (!child                          ? QStringLiteral("(none)")
                           : app->indexOfChild(child) != k ? QStringLiteral("(misplaced)")
                                                           : child->text(QAccessible::Name));
            }
            titles.sort();
            return titles;
        };
        QPointer<QWidget> other = fixture::showActive(*run, mute);
        QVERIFY(other);
        f().unload();
        QTRY_COMPARE(listed(), QStringList{"Muet"});
        QVERIFY(fixture::showActive(*run, speak));
        run->form(mute).unload();
        QTRY_COMPARE(listed(), QStringList{"Parole"});
    }
};

QTEST_MAIN(Accessibility)
#include "tst_accessibility.moc"
