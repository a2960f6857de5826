// SPDX-License-Identifier: GPL-3.0-or-later
// The built program read over AT-SPI on a real X server, as a screen reader
// reads it: a session bus, the accessibility bus and its registry, the
// program with Qt's accessibility on, and a pyatspi listener that walks the
// tree and hears the announcements. Every control is named in French, no
// control's own name and no zone of the tongue is in the tree, each answer
// is heard with its sentence, by mouse and by keyboard, and the keyboard's
// sugar point is an object where its cross is on the screen, told as the
// focus at each press, as a magnifier follows it.
#include "atspibus.h"
#include "child.h"
#include "game.h"
#include "screen.h"
#include "support/cross.h"
#include "support/definitions.h"
#include "tongueregions.h"
#include "xsession.h"
#include "xwindows.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <memory>
#include <optional>

using namespace display;

namespace {

// The tongue picture as the screen shows it with the cross in that rectangle.
QImage tongueWithCrossIn(QRect cross) {
    return support::withCrossIn(art("langue.bmp").convertToFormat(QImage::Format_RGB32), cross);
}

QString withoutMarker(const char* caption) {
    return QString::fromUtf8(caption).remove('&');
}

// One accessible object as the listener read it.
struct Accessible {
    int depth = 0;
    QString role;
    QString name;
    QString description;
    QStringList states;
    QStringList attributes;
    QRect extents;
};

// The pyatspi listener: Debian's python3, whatever python is first on the
// path.
class Listener {
public:
    explicit Listener(const AtSpiBus& bus)
        : child_(QStringLiteral("/usr/bin/python3"), {QStringLiteral(PAPILOU_ATSPI_LISTENER)},
                 environmentFor(bus)) {}

    bool ready() {
        return waitUntil([&] { return lines().contains(QStringLiteral("ready")); });
    }
    QString output() { return QString::fromUtf8(child_.output()); }

    // The program's tree as the listener reads it now; nothing if the
    // program is not on the bus yet.
    std::optional<QList<Accessible>> tree(qint64 pid) {
        const qsizetype before = answers("tree ").size();
        child_.write(QStringLiteral("tree %1\n").arg(pid).toUtf8());
        QStringList trees;
        if (!waitUntil([&] { return (trees = answers("tree ")).size() > before; }))
            return std::nullopt;
        const QJsonDocument json = QJsonDocument::fromJson(trees.last().toUtf8());
        if (!json.isArray())
            return std::nullopt;
        QList<Accessible> objects;
        for (const QJsonValue& v : json.array()) {
            const QJsonObject o = v.toObject();
            Accessible a;
            a.depth = o["depth"].toInt();
            a.role = o["role"].toString();
            a.name = o["name"].toString();
            a.description = o["description"].toString();
            for (const QJsonValue& s : o["states"].toArray())
                a.states << s.toString();
            for (const QJsonValue& s : o["attributes"].toArray())
                a.attributes << s.toString();
            const QJsonArray e = o["extents"].toArray();
            a.extents = QRect(e[0].toInt(), e[1].toInt(), e[2].toInt(), e[3].toInt());
            objects << a;
        }
        return objects;
    }

    // The objects shown so far, "role: name".
    QStringList shown() {
        QStringList objects;
        for (const QString& a : answers("shown ")) {
            const QJsonObject o = QJsonDocument::fromJson(a.toUtf8()).object();
            objects << o["role"].toString() + ": " + o["name"].toString();
        }
        return objects;
    }

    // The objects told as the focus so far, as a magnifier reads them then.
    QList<Accessible> focused() {
        QList<Accessible> objects;
        for (const QString& a : answers("focused ")) {
            const QJsonObject o = QJsonDocument::fromJson(a.toUtf8()).object();
            Accessible f;
            f.role = o["role"].toString();
            f.name = o["name"].toString();
            f.attributes << "id:" + o["id"].toString();
            if (o["focused"].toBool())
                f.states << "focused";
            const QJsonArray e = o["extents"].toArray();
            f.extents = QRect(e[0].toInt(), e[1].toInt(), e[2].toInt(), e[3].toInt());
            objects << f;
        }
        return objects;
    }

    // The names of the notifications shown so far, in order.
    QStringList announcements() {
        QStringList names;
        for (const QString& a : answers("announce "))
            names << QJsonDocument::fromJson(a.toUtf8()).object()["name"].toString();
        return names;
    }

private:
    static QProcessEnvironment environmentFor(const AtSpiBus& bus) {
        QProcessEnvironment env = bus.environment();
        env.remove("PYTHONPATH");
        env.remove("PYTHONHOME");
        return env;
    }
    // The whole lines it has written so far.
    QStringList lines() {
        QString text = output();
        text.truncate(text.lastIndexOf('\n') + 1);
        return text.split('\n', Qt::SkipEmptyParts);
    }
    QStringList answers(const QString& kind) {
        QStringList found;
        for (const QString& line : lines())
            if (line.startsWith(kind))
                found << line.mid(kind.size());
        return found;
    }

    Child child_;
};

// A control as the tree should show it: "role: name (description)".
QString entry(const QString& role, const QString& name, const QString& description = {}) {
    return description.isEmpty() ? role + ": " + name
                                 : role + ": " + name + " (" + description + ")";
}

// What the window's definition says a screen reader finds in it: the frame
// by its title, each picture, button and label with a text by its name, the
// menus by their captions; none of what a picture box holds.
QStringList expectedControls(const runtime::WindowDef& def) {
    QStringList controls{entry("frame", QString::fromUtf8(def.title))};
    for (const runtime::ControlDef& c : def.controls) {
        if (c.container)
            continue;
        switch (c.kind) {
        case runtime::Kind::PictureBox:
            // A box played from the keyboard tells where its point is: at
            // the start, in the middle of the tongue.
            controls << entry("image", QString::fromUtf8(c.accessibleName),
                              c.regions.empty() ? QString::fromUtf8(c.description)
                                                : QString::fromUtf8(tongueregions::middle));
            break;
        case runtime::Kind::CommandButton:
            controls << entry("push button", c.accessibleName ? QString::fromUtf8(c.accessibleName)
                                                              : withoutMarker(c.text));
            break;
        case runtime::Kind::Label:
            controls << entry("label", QString::fromUtf8(c.text));
            break;
        case runtime::Kind::Timer:
            break;
        }
    }
    for (const runtime::MenuDef& m : def.menus) {
        const QString title =
            m.accessibleName ? QString::fromUtf8(m.accessibleName) : withoutMarker(m.caption);
        controls << entry("menu item", title) << entry("popup menu", title);
        for (const runtime::MenuItemDef& item : m.items)
            controls << entry("menu item", withoutMarker(item.caption));
    }
    controls.sort();
    return controls;
}

const QStringList controlRoles = {"frame", "image",     "push button",
                                  "label", "menu item", "popup menu"};
// What holds the controls, and the announcer.
const QStringList otherRoles = {"application", "filler", "menu bar", "notification"};

} // namespace

class AtSpi : public QObject {
    Q_OBJECT

public:
    AtSpi(const XSession& x, const AtSpiBus& bus) : x(x), bus(bus) {}

private:
    const XSession& x;
    const AtSpiBus& bus;
    std::unique_ptr<Listener> listener;
    std::unique_ptr<Child> program;

    // The tree once it shows a frame with that title, on the screen.
    std::optional<QList<Accessible>> treeShowing(const QString& title) {
        std::optional<QList<Accessible>> objects;
        waitUntil([&] {
            objects = listener->tree(program->pid());
            if (!objects)
                return false;
            for (const Accessible& a : *objects)
                if (a.role == "frame" && a.name == title && a.states.contains("showing"))
                    return true;
            return false;
        });
        return objects;
    }

private slots:
    void init() {
        listener = std::make_unique<Listener>(bus);
        QVERIFY2(listener->ready(), qPrintable(listener->output()));
        QProcessEnvironment env = bus.environment();
        env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        program = std::make_unique<Child>(QStringLiteral(PAPILOU_PROGRAM), QStringList{}, env);
        QVERIFY(program->running());
        QVERIFY(keysToWindow(x, program->pid(), {}, support::titleOf("formacceuil")));
    }
    void cleanup() {
        program.reset();
        listener.reset();
    }

    void eachWindowIsReadInFrench_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("keys"); // from the solution window
        QTest::addColumn<QString>("focused");  // the name of the control with the focus
        QTest::addColumn<QStringList>("read"); // the labels of a window that is read, from the top
        QTest::newRow("solution window")
            << "formacceuil" << QStringList{} << "Langue" << QStringList{};
        QTest::newRow("main window")
            << "formpetite" << QStringList{"alt+c"} << "Afficher la solution" << QStringList{};
        // "Précedent", as the help window spells it, is named as it is said.
        QTest::newRow("help window")
            << "Formhelp" << QStringList{"alt+question", "a"} << QString::fromUtf8("Précédent")
            << QStringList{"Label1", "Label2", "Label3"};
        QTest::newRow("about window")
            << "formpropos" << QStringList{"alt+question", "p"} << QString::fromUtf8("Précédent")
            << QStringList{"Label1", "Label2", "Label3", "Label4"};
    }

    void eachWindowIsReadInFrench() {
        QFETCH(QString, window);
        QFETCH(QStringList, keys);
        QFETCH(QString, focused);
        QFETCH(QStringList, read);
        const runtime::WindowDef& def = support::definitionOf(window);
        const QString title = QString::fromUtf8(def.title);
        QVERIFY(keysToWindow(x, program->pid(), keys, title));
        const auto tree = treeShowing(title);
        QVERIFY2(tree, qPrintable(listener->output()));

        QStringList controls, wrong, withFocus;
        const QStringList own = support::ownNames();
        for (const Accessible& a : *tree) {
            if (controlRoles.contains(a.role))
                controls << entry(a.role, a.name, a.description);
            else if (!otherRoles.contains(a.role))
                wrong << "an object of role " + a.role + ": " + a.name;
            for (const QString& text : QStringList{a.name, a.description} + a.attributes)
                if (own.contains(text) || own.contains(text.section(':', -1)))
                    wrong << "the program's own name " + text;
            if (a.states.contains("focused"))
                withFocus << a.name;
        }
        controls.sort();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
        const QStringList expected = expectedControls(def);
        for (const QString& e : expected)
            QVERIFY2(!e.endsWith(": "), qPrintable("a control without a name: " + e));
        QCOMPARE(controls, expected);
        QCOMPARE(withFocus, QStringList{focused});
        // What the tongue shows, heard once as the program starts; then a
        // window that is read announces its texts, from the top, and what
        // each window has to say as it opens, once.
        QStringList texts;
        for (const QString& label : read)
            texts << support::textOf(window, label);
        if (def.saidOnOpening)
            texts << QString::fromUtf8(def.saidOnOpening);
        QStringList heard{QString::fromUtf8(game::tongueIntroduction)};
        if (!texts.isEmpty())
            heard << texts.join(' ');
        QVERIFY(waitUntil([&] { return listener->announcements().size() >= heard.size(); }));
        QVERIFY(listener->tree(program->pid()));
        QCOMPARE(listener->announcements(), heard);
    }

    void eachAnswerIsHeard_data() {
        QTest::addColumn<QString>("window");
        // "click x,y": the mouse on that pixel of the tongue picture; "keys
        // ...": xdotool keys; "rest": the blinking waited out.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("heard");
        const QString down14 = "keys" + QString(" Down").repeated(14) + " space";
        const QString up10 = "keys" + QString(" Up").repeated(10) + " space";
        const QString down10 = "keys" + QString(" Down").repeated(10) + " space";
        // The sentences as the windows' labels hold them, like every name
        // above, then what the eye sees, or where the sugar fell.
        const QString hit =
            support::textOf("formacceuil", "lblMarche") + " " + QString::fromUtf8(game::hitSeen);
        const QString missInTheMiddle =
            support::textOf("formacceuil", "lbllangue") + " " +
            QString::fromUtf8(game::missWhere).arg("sur le milieu de la langue");
        // First, what the tongue shows, as the program starts.
        const QString intro = QString::fromUtf8(game::tongueIntroduction);
        QTest::newRow("solution window, the mouse")
            << "formacceuil" << QStringList{"click 75,171", "rest", "click 60,120", "click 100,173"}
            << QStringList{intro, hit, missInTheMiddle, hit};
        // The parts of the tongue heard as the point enters them: near the
        // tip, then the tip, on the way down, the middle on the way up.
        const QString tip = QString::fromUtf8(tongueregions::tip);
        const QString nearTip = QString::fromUtf8(tongueregions::nearTip);
        const QString middle = QString::fromUtf8(tongueregions::middle);
        QTest::newRow("main window, the keyboard")
            << "formpetite" << QStringList{"keys alt+c", "keys Tab", down14, "rest", up10, down10}
            << QStringList{intro,   QString::fromUtf8(game::toTheTongue),
                           nearTip, tip,
                           hit,     nearTip,
                           middle,  missInTheMiddle,
                           nearTip, tip,
                           hit};
    }

    void thePointIsWhereTheCrossIs_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("keys"); // from the solution window, to the tongue
        QTest::addColumn<QStringList>("presses");
        const QStringList route = (QString("Down ").repeated(21) + QString("Left ").repeated(16) +
                                   "Shift+Up Shift+Right Up Right")
                                      .split(' ', Qt::SkipEmptyParts);
        QTest::newRow("solution window") << "formacceuil" << QStringList{} << route;
        QTest::newRow("main window") << "formpetite" << QStringList{"alt+c", "Tab"} << route;
    }
    // After each arrow press that moves it, the point's object is told as the
    // focus, which a magnifier follows, focused as it reads it, and where the
    // screen shows the cross then: the tongue on the screen is its picture
    // with the cross in the middle of the object's extents, the part outside
    // cut off. A press the edge holds tells nothing: the cross is still where
    // it was told last.
    void thePointIsWhereTheCrossIs() {
        QFETCH(QString, window);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, presses);
        const QString title = support::titleOf(window);
        if (!keys.isEmpty()) {
            QVERIFY(keysToWindow(x, program->pid(), keys.mid(0, 1), title));
            typeKeys(x, keys.mid(1));
        }
        const auto tree = treeShowing(title);
        QVERIFY(tree);
        QPoint tongue;
        for (const Accessible& a : *tree)
            if (a.role == "image" && a.name == "Langue")
                tongue = a.extents.topLeft() + QPoint(2, 2);
        QVERIFY2(!tongue.isNull(), "no tongue in the tree");
        const QString sugar = QStringLiteral("Sucre");
        QStringList wrong;
        std::optional<Accessible> told;
        for (const QString& press : presses) {
            const qsizetype before = listener->focused().size();
            typeKeys(x, {press});
            bool toldNow = false;
            waitUntil(
                [&] {
                    const QList<Accessible> now = listener->focused();
                    for (qsizetype k = before; k < now.size(); ++k)
                        if (now[k].name == sugar) {
                            told = now[k];
                            toldNow = true;
                        }
                    return toldNow;
                },
                2000);
            if (!toldNow && !told) {
                wrong << "after " + press + ": not told as the focus";
                break;
            }
            const QRect cross = told->extents.translated(-tongue);
            const QImage expected = tongueWithCrossIn(cross);
            const bool drawn =
                waitUntil([&] { return grab(QRect(tongue, expected.size())) == expected; }, 3000);
            // Named in words, and no internal name as its identifier either.
            const QString id = told->attributes.value(0).mid(3);
            const bool own = id.contains("pctlangue") || id.contains("KeyboardPoint");
            if (!drawn || told->role != "filler" || !told->states.contains("focused") || own)
                wrong << QStringLiteral("after %1: told at (%2, %3, %4 x %5) as %6%7%8%9")
                             .arg(press)
                             .arg(cross.x())
                             .arg(cross.y())
                             .arg(cross.width())
                             .arg(cross.height())
                             .arg(told->role)
                             .arg(told->states.contains("focused") ? "" : ", not focused")
                             .arg(drawn ? "" : ", the cross drawn elsewhere")
                             .arg(own ? ", its identifier " + id : QString());
        }
        QCOMPARE(wrong.join("\n"), QString());
    }

    // Each answer heard once, with its sentence, the keyboard's as the
    // mouse's.
    void eachAnswerIsHeard() {
        const QString hit = support::textOf("formacceuil", "lblMarche");
        const QString miss = support::textOf("formacceuil", "lbllangue");
        const auto answersHeard = [&] {
            const QStringList heard = listener->announcements();
            return std::count_if(heard.begin(), heard.end(), [&](const QString& text) {
                return text.startsWith(hit) || text.startsWith(miss);
            });
        };
        QFETCH(QString, window);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, heard);
        const QString title = support::titleOf(window);
        QPoint tongue;
        QPoint point(74, 102); // the keyboard's, in picture pixels
        qsizetype answers = 0;
        for (const QString& step : steps) {
            const QString what = step.section(' ', 1);
            if (step.startsWith("keys ") && what.contains("alt+")) {
                QVERIFY(keysToWindow(x, program->pid(), what.split(' '), title));
                continue;
            }
            if (tongue.isNull()) {
                // The tongue picture inside its box's 2-pixel border, where
                // the accessibility tree puts the box.
                const auto tree = treeShowing(title);
                QVERIFY(tree);
                for (const Accessible& a : *tree)
                    if (a.role == "image" && a.name == "Langue")
                        tongue = a.extents.topLeft() + QPoint(2, 2);
                QVERIFY2(!tongue.isNull(), "no tongue in the tree");
            }
            if (step == "rest") {
                QVERIFY2(tongueAtRest(tongue, point), "the blinking did not end");
                continue;
            }
            if (step.startsWith("click ")) {
                const QStringList xy = what.split(',');
                click(x, tongue + QPoint(xy[0].toInt(), xy[1].toInt()));
                ++answers;
            } else {
                const QStringList keys = what.split(' ');
                typeKeys(x, keys);
                point += QPoint(0, 5 * (keys.count("Down") - keys.count("Up")));
                answers += keys.count("space");
            }
            // The answers, not the parts of the tongue heard on the way.
            QVERIFY2(waitUntil([&] { return answersHeard() >= answers; }),
                     qPrintable(QStringLiteral("after %1: heard %2")
                                    .arg(step, listener->announcements().join(" | "))));
        }
        // Round trip through the listener: nothing more was heard.
        QVERIFY(listener->tree(program->pid()));
        QCOMPARE(listener->announcements(), heard);
        // Nothing was shown that has no name: no zone of the tongue, even as
        // its window came up.
        QCOMPARE(listener->shown().filter(QRegularExpression("^label: $")), QStringList());
    }
};

int main(int argc, char** argv) {
    XSession x;
    if (!x.serveThisProcess())
        return 1;
    AtSpiBus bus(x);
    if (!bus.serveThisProcess())
        return 1;
    QGuiApplication app(argc, argv);
    AtSpi test(x, bus);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_atspi.moc"
