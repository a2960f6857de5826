// SPDX-License-Identifier: GPL-3.0-or-later
// The two game windows as built from their definitions and shown by their
// Load handlers: frame, menus, every control's place, text, font, border and
// first state, stacking, tab order, and the keys that click their buttons.
#include "fonts.h"
#include "game.h"
#include "support/pictureboxes.h"
#include "support/session.h"
#include "support/tongue.h"
#include "zones.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

using support::Session;

namespace {

QTestData& row(const QString& tag) {
    return QTest::newRow(qPrintable(tag));
}

struct Placed {
    const char* name;
    int left, top, width, height; // twips
    bool shown;                   // once the Load handler has shown the window
};

// The solution window's controls, topmost first (timers left out).
const Placed solutionControls[] = {
    {"pctpascontent", 1440, 4200, 735, 735, false}, {"pctcontent", 1440, 4200, 1095, 855, false},
    {"cmd2", 4320, 5280, 1575, 495, true},          {"pct3", 4080, 120, 2295, 3135, true},
    {"cmd1", 1080, 5280, 1575, 495, false},         {"Picture2", 840, 120, 2295, 3135, false},
    {"pctlangue", 840, 120, 2295, 3135, true},      {"lbllangue", 360, 3480, 3165, 345, false},
    {"lblMarche", 480, 3360, 2655, 585, false},     {"lbllclick", 600, 3480, 2820, 345, true},
};

// The main window's controls, topmost first (timers left out).
const Placed mainControls[] = {
    {"Picture2", 840, 120, 2295, 3135, false},      {"pctlangue", 840, 120, 2295, 3135, true},
    {"cmd1", 1080, 5280, 1575, 495, true},          {"pctcontent", 1200, 4200, 1095, 855, false},
    {"pctpascontent", 1440, 4200, 735, 735, false}, {"lbllclick", 480, 3480, 2820, 345, true},
    {"lblMarche", 480, 3360, 2655, 585, false},     {"lbllangue", 240, 3480, 3165, 345, false},
};

// The zones' rectangles in twips, Label1 to Label22, as the designer drew
// them: written out here so that a wrong rectangle in the program shows.
const QRect zoneRects[] = {
    {0, 0, 2295, 2295},     {1800, 2280, 495, 855}, {0, 2280, 375, 855},    {360, 2760, 375, 375},
    {1560, 2760, 255, 375}, {720, 3000, 855, 255},  {1680, 2640, 135, 135}, {360, 2640, 255, 255},
    {1440, 2880, 255, 255}, {720, 2880, 135, 255},  {360, 2520, 135, 135},  {840, 2280, 615, 255},
    {720, 2280, 135, 135},  {1440, 2280, 135, 135}, {840, 2520, 615, 495},  {1440, 2400, 135, 495},
    {1560, 2280, 255, 375}, {1560, 2640, 135, 135}, {360, 2280, 375, 255},  {720, 2400, 135, 495},
    {480, 2520, 255, 135},  {600, 2640, 135, 135},
};

QRect pixels(QRect twips) {
    return {twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15};
}

// The named children of a widget, topmost first: Qt keeps siblings bottom to
// top.
QStringList stackingOf(QWidget* parent, const QStringList& names) {
    QStringList order;
    for (QObject* child : parent->children())
        if (child->isWidgetType() && names.contains(child->objectName()))
            order.prepend(child->objectName());
    return order;
}

QStringList menuOf(QWidget* window) {
    QStringList captions;
    for (QAction* title : window->findChild<QMenuBar*>()->actions()) {
        QString entry = title->text() + ":";
        for (QAction* item : title->menu()->actions())
            entry += " [" + item->text() + "]";
        captions << entry;
    }
    return captions;
}

} // namespace

class WindowsTest : public QObject {
    Q_OBJECT

private slots:
    void frame_data();
    void frame();
    void controls_data();
    void controls();
    void zones_data();
    void zones();
    void stacking_data();
    void stacking();
    void feedbackLabels_data();
    void feedbackLabels();
    void pictureBoxes_data();
    void pictureBoxes();
    void picturesDrawn_data();
    void picturesDrawn();
    void timers_data();
    void timers();
    void tabOrder_data();
    void tabOrder();
    void keys_data();
    void keys();
    void reachedControls_data();
    void reachedControls();
};

void WindowsTest::frame_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("client"); // pixels
    QTest::newRow("formacceuil")
        << "formacceuil"
        << QString::fromUtf8("Découvrez les zones de la langue sensibles au gout sucré !")
        << QSize(484, 418);
    QTest::newRow("formpetite") << "formpetite"
                                << "Zones sensibles de la langue !" << QSize(266, 417);
}

void WindowsTest::frame() {
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QSize, client);
    Session s(window);
    QWidget* w = s.window();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(support::clientOf(w)->size(), client);
    // A fixed single frame, a close box and nothing to maximize or minimize.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
    QCOMPARE(menuOf(w), QStringList({"&Fichier: [&Quitter]", "&?: [A &propos] [&Aide]"}));
    for (QAction* title : w->findChild<QMenuBar*>()->actions())
        for (QAction* item : title->menu()->actions()) {
            QVERIFY(item->isEnabled() && item->isVisible());
            QVERIFY(!item->isChecked());
            QVERIFY(item->shortcut().isEmpty());
        }
    QCOMPARE(s.errors, QStringList());
}

void WindowsTest::controls_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<bool>("shown");
    for (const Placed& c : solutionControls)
        row(QStringLiteral("formacceuil %1").arg(c.name))
            << "formacceuil" << c.name << QRect(c.left, c.top, c.width, c.height) << c.shown;
    for (const Placed& c : mainControls)
        row(QStringLiteral("formpetite %1").arg(c.name))
            << "formpetite" << c.name << QRect(c.left, c.top, c.width, c.height) << c.shown;
}

// Each control sits in the window's client area where its twips put it, and
// shows as the Load handler leaves it.
void WindowsTest::controls() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QRect, twips);
    QFETCH(bool, shown);
    Session s(window);
    QVERIFY(s.window());
    QWidget* w = support::controlOf(s.window(), control);
    QVERIFY(w);
    QCOMPARE(w->parentWidget(), support::clientOf(s.window()));
    QCOMPARE(w->geometry(), pixels(twips));
    QCOMPARE(support::isShown(s.window(), control), shown);
    QCOMPARE(s.errors, QStringList());
}

void WindowsTest::zones_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("zone");
    for (const char* w : {"formacceuil", "formpetite"})
        for (int n = 1; n <= int(std::size(zoneRects)); ++n)
            row(QStringLiteral("%1 Label%2").arg(w).arg(n)) << w << n;
}

// The zones: inside pctlangue, at their rectangles, shown, with nothing of
// them drawn.
void WindowsTest::zones() {
    QFETCH(QString, window);
    QFETCH(int, zone);
    Session s(window);
    QVERIFY(s.window());
    auto* label =
        qobject_cast<QLabel*>(support::controlOf(s.window(), QStringLiteral("Label%1").arg(zone)));
    QVERIFY(label);
    QCOMPARE(label->parentWidget(), support::clientOf(s.window(), QStringLiteral("pctlangue")));
    QCOMPARE(label->geometry(), pixels(zoneRects[zone - 1]));
    QVERIFY(label->isVisibleTo(s.window()));
    QVERIFY(label->text().isEmpty());
    QCOMPARE(label->frameShape(), QFrame::NoFrame);
    QVERIFY(!label->autoFillBackground());
    QCOMPARE(s.errors, QStringList());
}

void WindowsTest::stacking_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("container"); // empty: the client area
    QTest::addColumn<QStringList>("topmostFirst");
    QStringList solution, main, ascending, descending;
    for (const Placed& c : solutionControls)
        solution << c.name;
    for (const Placed& c : mainControls)
        main << c.name;
    for (int n = 1; n <= zones::count; ++n) {
        ascending << QStringLiteral("Label%1").arg(n);
        descending.prepend(QStringLiteral("Label%1").arg(n));
    }
    QTest::newRow("formacceuil controls") << "formacceuil" << QString() << solution;
    QTest::newRow("formpetite controls") << "formpetite" << QString() << main;
    QTest::newRow("formacceuil zones: Label22 on top") << "formacceuil"
                                                       << "pctlangue" << descending;
    QTest::newRow("formpetite zones: Label1 on top") << "formpetite"
                                                     << "pctlangue" << ascending;
}

void WindowsTest::stacking() {
    QFETCH(QString, window);
    QFETCH(QString, container);
    QFETCH(QStringList, topmostFirst);
    Session s(window);
    QVERIFY(s.window());
    QCOMPARE(stackingOf(support::clientOf(s.window(), container), topmostFirst), topmostFirst);
    QCOMPARE(s.errors, QStringList());
}

void WindowsTest::feedbackLabels_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wraps");
    for (const char* w : {"formacceuil", "formpetite"}) {
        row(QStringLiteral("%1 lbllclick").arg(w))
            << w << "lbllclick" << support::promptSentence << false;
        row(QStringLiteral("%1 lblMarche").arg(w))
            << w << "lblMarche" << support::hitSentence << true;
        row(QStringLiteral("%1 lbllangue").arg(w))
            << w << "lbllangue" << support::missSentence << false;
    }
}

// The three sentences: word for word, in Comic Sans MS (where it is missing,
// the stand-in installed) 9.75 points bold (13 pixels), in a sunken border 2
// pixels wide, on an opaque background.
void WindowsTest::feedbackLabels() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(bool, wraps);
    Session s(window);
    QVERIFY(s.window());
    auto* label = qobject_cast<QLabel*>(support::controlOf(s.window(), control));
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    const QFont font = label->font();
    QCOMPARE(font.family(), support::installedFamily("Comic Sans MS"));
    QCOMPARE(font.pixelSize(), 13);
    QVERIFY(font.bold());
    QVERIFY(!font.italic());
    QVERIFY(!font.underline());
    QVERIFY(!font.strikeOut());
    // The face drawn is a bold one at that size, and a one-line sentence fits
    // inside its border.
    const QFontInfo drawn(font);
    QVERIFY2(drawn.bold(), qPrintable(drawn.family() + " " + drawn.styleName()));
    QCOMPARE(drawn.pixelSize(), 13);
    if (!wraps)
        QVERIFY(QFontMetrics(font).horizontalAdvance(text) <= label->contentsRect().width());
    QCOMPARE(label->frameShape(), QFrame::WinPanel);
    QCOMPARE(label->frameShadow(), QFrame::Sunken);
    QCOMPARE(label->frameWidth(), 2);
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->wordWrap(), wraps);
    QVERIFY(label->alignment() & Qt::AlignLeft);
    QCOMPARE(s.errors, QStringList());
}

void WindowsTest::pictureBoxes_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QSize>("inside");  // pixels
    QTest::addColumn<QPoint>("reveal"); // a click on the tongue that shows it, if hidden
    for (const support::PictureBoxCase& c : support::pictureBoxCases())
        row(c.tag) << c.window << c.control << c.inside << c.reveal;
}

// A sunken border 2 pixels wide around an inner area where the picture goes.
void WindowsTest::pictureBoxes() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QSize, inside);
    QFETCH(QPoint, reveal);
    Session s(window);
    QVERIFY(s.window());
    auto* box = qobject_cast<QFrame*>(support::controlOf(s.window(), control));
    QVERIFY(box);
    QCOMPARE(box->frameShadow(), QFrame::Sunken);
    QCOMPARE(box->frameWidth(), 2);
    QCOMPARE(box->contentsRect(), QRect(QPoint(2, 2), inside));
    if (reveal != support::shownAtStart)
        s.clickTongue(reveal.x(), reveal.y());
    QVERIFY(box->isVisibleTo(s.window()));
    QWidget* client = support::clientOf(s.window(), control);
    QCOMPARE(client->geometry(), QRect(QPoint(2, 2), inside));
    QCOMPARE(s.errors, QStringList());
}

void WindowsTest::picturesDrawn_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QPoint>("reveal"); // a click on the tongue that shows it, if hidden
    for (const support::PictureBoxCase& c : support::pictureBoxCases())
        row(c.tag) << c.window << c.control << c.picture << c.reveal;
}

// Inside its border a box shows its picture unscaled at the top-left corner,
// over the button-face colour, which also shows through transparent pixels;
// the zones over the tongue draw nothing. Without the picture, the colour
// alone.
void WindowsTest::picturesDrawn() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, picture);
    QFETCH(QPoint, reveal);
    Session s(window);
    QVERIFY(s.window());
    if (reveal != support::shownAtStart)
        s.clickTongue(reveal.x(), reveal.y());
    QWidget* client = support::clientOf(s.window(), control);
    QVERIFY(client->isVisibleTo(s.window()));

    QImage expected(client->size(), QImage::Format_RGB32);
    expected.fill(QApplication::palette().color(QPalette::Button));
    if (QFile::exists(picture)) {
        const QImage image(picture);
        QVERIFY(!image.isNull());
        QPainter painter(&expected);
        painter.drawImage(0, 0, image);
    }
    const QRect at(client->mapTo(s.window(), QPoint(0, 0)), client->size());
    const QImage drawn =
        s.window()->grab().toImage().copy(at).convertToFormat(QImage::Format_RGB32);
    QVERIFY(drawn == expected);
    QCOMPARE(s.errors, QStringList());
}

void WindowsTest::timers_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("timer");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("enabled");
    for (const char* w : {"formacceuil", "formpetite"}) {
        row(QStringLiteral("%1 Timer1").arg(w)) << w << "Timer1" << 50 << false;
        row(QStringLiteral("%1 Timer2").arg(w)) << w << "Timer2" << 50 << false;
    }
    QTest::newRow("formacceuil Timer3") << "formacceuil"
                                        << "Timer3" << 100 << true;
    QTest::newRow("formpetite Timer3") << "formpetite"
                                       << "Timer3" << 100 << false;
}

void WindowsTest::timers() {
    QFETCH(QString, window);
    QFETCH(QString, timer);
    QFETCH(int, interval);
    QFETCH(bool, enabled);
    Session s(window);
    QVERIFY(s.window());
    auto& t = s.form().control<runtime::Timer>(timer.toStdString());
    QCOMPARE(t.interval(), interval);
    QCOMPARE(t.enabled(), enabled);
    // Never visible: no widget of that name.
    QVERIFY(!support::controlOf(s.window(), timer));
    QCOMPARE(s.errors, QStringList());
}

void WindowsTest::tabOrder_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QStringList>("tabbing"); // the focus, then after each Tab
    QTest::newRow("formacceuil") << "formacceuil"
                                 << QStringList{"pctlangue", "Picture2",   "cmd1",         "pct3",
                                                "cmd2",      "pctcontent", "pctpascontent"}
                                 << QStringList{"pctlangue", "pct3", "cmd2", "pctlangue"};
    QTest::newRow("formpetite") << "formpetite"
                                << QStringList{"pctpascontent", "pctcontent", "cmd1", "pctlangue",
                                               "Picture2"}
                                << QStringList{"cmd1", "pctlangue", "cmd1"};
}

// The controls that take the focus, in tab order; the first shown one has it
// when the window opens, and Tab skips the hidden ones.
void WindowsTest::tabOrder() {
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    QFETCH(QStringList, tabbing);
    Session s(window);
    QWidget* w = s.window();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowActive(w));

    QStringList chain;
    QWidget* first = support::controlOf(w, order.first());
    QVERIFY(first);
    QWidget* next = first;
    do {
        if (next->focusPolicy() & Qt::TabFocus)
            chain << next->objectName();
        next = next->nextInFocusChain();
    } while (next != first && chain.size() <= 40);
    QCOMPARE(chain, order);

    QStringList focus{QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                  : QStringLiteral("nothing")};
    for (int k = 1; k < tabbing.size(); ++k) {
        support::typeKey(w, Qt::Key_Tab);
        focus << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                              : QStringLiteral("nothing"));
    }
    QCOMPARE(focus, tabbing);
    QCOMPARE(s.errors, QStringList());
}

void WindowsTest::keys_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shownAfter"); // the window shown afterwards
    QTest::addColumn<QString>("clicked");    // the button the keys clicked, if any
    QTest::newRow("formacceuil Enter") << "formacceuil"
                                       << "Enter"
                                       << "formpetite"
                                       << "cmd2";
    QTest::newRow("formacceuil keypad Enter") << "formacceuil"
                                              << "keypad Enter"
                                              << "formpetite"
                                              << "cmd2";
    QTest::newRow("formacceuil Alt+C") << "formacceuil"
                                       << "Alt+C"
                                       << "formpetite"
                                       << "cmd2";
    QTest::newRow("formacceuil Alt+A: cmd1 is hidden") << "formacceuil"
                                                       << "Alt+A"
                                                       << "formacceuil"
                                                       << "";
    QTest::newRow("formpetite Alt+A") << "formpetite"
                                      << "Alt+A"
                                      << "formacceuil"
                                      << "cmd1";
    QTest::newRow("formpetite Enter on cmd1") << "formpetite"
                                              << "Enter"
                                              << "formacceuil"
                                              << "cmd1";
    QTest::newRow("formpetite Space on cmd1") << "formpetite"
                                              << "Space"
                                              << "formacceuil"
                                              << "cmd1";
    QTest::newRow("formpetite Alt+C: no such button") << "formpetite"
                                                      << "Alt+C"
                                                      << "formpetite"
                                                      << "";
}

// Keys as the keyboard sends them to the shown window: Enter clicks the
// solution window's default button, Alt and an access key clicks the shown
// button it marks, Enter and Space the button with the focus.
void WindowsTest::keys() {
    QFETCH(QString, window);
    QFETCH(QString, keys);
    QFETCH(QString, shownAfter);
    QFETCH(QString, clicked);
    Session s(window);
    QWidget* w = s.window();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QStringList clicks;
    for (auto* button : w->findChildren<QPushButton*>())
        connect(button, &QPushButton::clicked, this,
                [&clicks, button] { clicks << button->objectName(); });

    if (keys == QLatin1String("Enter"))
        support::typeKey(w, Qt::Key_Return);
    else if (keys == QLatin1String("keypad Enter"))
        support::typeKey(w, Qt::Key_Enter, Qt::KeypadModifier);
    else if (keys == QLatin1String("Space"))
        support::typeKey(w, Qt::Key_Space);
    else if (keys == QLatin1String("Alt+C"))
        QTest::keyClick(w, 'c', Qt::AltModifier);
    else if (keys == QLatin1String("Alt+A"))
        QTest::keyClick(w, 'a', Qt::AltModifier);
    QCoreApplication::processEvents();

    QCOMPARE(clicks, clicked.isEmpty() ? QStringList() : QStringList{clicked});
    QVERIFY(support::shownWindow(shownAfter));
    QCOMPARE(runtime::testing::loadedCount(s.program()), 1);
    QVERIFY(!s.program().ended());
    QCOMPARE(s.errors, QStringList());
}

void WindowsTest::reachedControls_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("asALabel"); // else left out of the window
    // What Module1 and the game windows' handlers reach, written out here so
    // that a window that stops listing one shows.
    const QStringList shared{"Picture2",  "pctcontent", "pctpascontent", "lbllclick", "lblMarche",
                             "lbllangue", "Timer1",     "Timer2",        "Timer3"};
    for (const QString& c : shared + QStringList{"pct3", "cmd1", "cmd2"})
        row("formacceuil without " + c) << "formacceuil" << c << false;
    for (const QString& c : shared)
        row("formpetite without " + c) << "formpetite" << c << false;
    row("formacceuil with Timer1 a label") << "formacceuil"
                                           << "Timer1" << true;
    row("formpetite with Timer3 a label") << "formpetite"
                                          << "Timer3" << true;
}

// A game window without a control that its handlers or Module1 reach, or
// with one of another kind, is a faulty definition as it is built: the
// program ends at the start, before a click could find it missing.
void WindowsTest::reachedControls() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(bool, asALabel);
    runtime::WindowDef faulty = support::definitionOf(window);
    auto it = std::find_if(faulty.controls.begin(), faulty.controls.end(),
                           [&](const runtime::ControlDef& c) { return control == c.name; });
    QVERIFY(it != faulty.controls.end());
    if (asALabel)
        it->kind = runtime::Kind::Label;
    else
        faulty.controls.erase(it);
    runtime::Program program(programFonts(), std::make_unique<runtime::testing::ManualClock>());
    QStringList errors;
    runtime::testing::setErrorReporter(program, [&](const runtime::Error& e) {
        errors << QStringLiteral("%1: %2").arg(e.number()).arg(QString::fromUtf8(e.what()));
    });
    runtime::testing::start(program, faulty);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith("735: ") && errors[0].contains(window) &&
                 errors[0].contains(control),
             qPrintable(errors[0]));
    QVERIFY(program.ended());
    QVERIFY(!program.form(faulty).loaded());
}

QTEST_MAIN(WindowsTest)
#include "tst_windows.moc"
