// SPDX-License-Identifier: GPL-3.0-or-later
// Playing the tongue from the keyboard in both game windows: the sugar point
// that the arrows move, the cross that shows it, Space that drops the sugar
// where a click would, and the keys and clicks that keep their meaning.
#include "game.h"
#include "support/keys.h"
#include "support/marker.h"
#include "support/session.h"
#include "support/tongue.h"

#include <QPainter>
#include <QtTest>

using support::answerShown;
using support::DeliveryProbe;
using support::focusName;
using support::Session;
using support::toTheTongue;

namespace {

const QPoint start(74, 102); // picture pixels

QTestData& row(const QString& tag) {
    return QTest::newRow(qPrintable(tag));
}

// A box's client area as the window shows it, and as designed with nothing
// over its picture.
QImage shownInside(const Session& s, const char* box) {
    QWidget* client = support::clientOf(s.window(), QLatin1String(box));
    const QRect at(client->mapTo(s.window(), QPoint(0, 0)), client->size());
    return s.window()->grab().toImage().copy(at).convertToFormat(QImage::Format_RGB32);
}
QImage designed(const char* picture) {
    QImage image(149, 205, QImage::Format_RGB32);
    image.fill(QApplication::palette().color(QPalette::Button));
    QPainter painter(&image);
    painter.drawImage(0, 0, QImage(QLatin1String(picture)));
    return image;
}

// Where the cross shows the sugar point, in picture pixels; (-1, -1) if it
// does not show.
QPoint markerShown(const Session& s) {
    return support::markerCentre(shownInside(s, "pctlangue"), designed(game::tonguePicture));
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void arrowsMoveTheSugarPoint_data();
    void arrowsMoveTheSugarPoint();
    void spaceDropsTheSugarWhereAClickWould_data();
    void spaceDropsTheSugarWhereAClickWould();
    void aPressDuringAShowingDoesNothing_data();
    void aPressDuringAShowingDoesNothing();
    void theOverlayCoversTheCross();
    void theFocusStaysAfterAClickOnAZone_data();
    void theFocusStaysAfterAClickOnAZone();
    void otherKeysKeepTheirMeaning_data();
    void otherKeysKeepTheirMeaning();
    void eachLoadStartsThePointAgain();
};

void KeyboardTest::arrowsMoveTheSugarPoint_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QPoint>("point"); // (-1, -1): no cross, the window as designed
    const struct {
        const char* tag;
        const char* keys;
        QPoint point;
    } moves[] = {
        {"no arrow yet: as designed", "", QPoint(-1, -1)},
        {"Down", "Down", start + QPoint(0, 5)},
        {"Up", "Up", start + QPoint(0, -5)},
        {"Left", "Left", start + QPoint(-5, 0)},
        {"Right", "Right", start + QPoint(5, 0)},
        {"Shift+Down", "Shift+Down", start + QPoint(0, 1)},
        {"Shift+Up", "Shift+Up", start + QPoint(0, -1)},
        {"Shift+Left", "Shift+Left", start + QPoint(-1, 0)},
        {"Shift+Right", "Shift+Right", start + QPoint(1, 0)},
        {"left edge", "Left*20", QPoint(0, 102)},
        {"right edge", "Right*20", QPoint(148, 102)},
        {"top edge", "Up*30", QPoint(74, 0)},
        {"bottom edge", "Down*30", QPoint(74, 204)},
        {"the corner, and one step back", "Right*20 Down*30 Shift+Left Shift+Up", QPoint(147, 203)},
    };
    for (const char* w : {"formacceuil", "formpetite"})
        for (const auto& m : moves)
            row(QStringLiteral("%1 %2").arg(w, m.tag)) << w << m.keys << m.point;
}

// From (74, 102) at every load; kept inside the picture (0-148, 0-204); no
// key on the tongue gets an answer by itself.
void KeyboardTest::arrowsMoveTheSugarPoint() {
    QFETCH(QString, window);
    QFETCH(QString, keys);
    QFETCH(QPoint, point);
    Session s(window);
    QVERIFY(s.window());
    QVERIFY(support::typeKeys(s.window(), toTheTongue(window)));
    QCOMPARE(focusName(), QString("pctlangue"));
    QVERIFY(support::typeKeys(s.window(), keys));
    QCOMPARE(markerShown(s), point);
    QCOMPARE(answerShown(s), QString("nothing"));
    QCOMPARE(focusName(), QString("pctlangue"));
    QCOMPARE(s.errors, QStringList());
}

void KeyboardTest::spaceDropsTheSugarWhereAClickWould_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("at"); // picture pixels
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("answer");
    for (const support::EdgePoint& p : support::edgePoints) {
        const QPoint at(p.x / 15, p.y / 15);
        row(QStringLiteral("formacceuil %1").arg(p.tag))
            << "formacceuil" << at << p.solutionZone << p.solutionAnswer;
        row(QStringLiteral("formpetite %1").arg(p.tag))
            << "formpetite" << at << p.mainZone << p.mainAnswer;
    }
}

// The arrows to the point, then Space: the zone that a click there reaches
// takes it and runs its answer, Label17's own in the solution window
// included; the focus stays on the tongue.
void KeyboardTest::spaceDropsTheSugarWhereAClickWould() {
    QFETCH(QString, window);
    QFETCH(QPoint, at);
    QFETCH(QString, zone);
    QFETCH(QString, answer);
    Session s(window);
    QVERIFY(s.window());
    DeliveryProbe probe(s.window());
    QVERIFY(support::typeKeys(s.window(), toTheTongue(window)));
    QVERIFY(support::typeKeys(s.window(), support::arrowsBetween(start, at)));
    QCOMPARE(markerShown(s), at);
    QCOMPARE(probe.receiver, QString());
    QVERIFY(support::typeKeys(s.window(), "Space"));
    QCOMPARE(probe.receiver, zone);
    QCOMPARE(answerShown(s), answer);
    QCOMPARE(focusName(), QString("pctlangue"));
    QCOMPARE(s.errors, QStringList());
}

void KeyboardTest::aPressDuringAShowingDoesNothing_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("formacceuil") << "formacceuil";
    QTest::newRow("formpetite") << "formpetite";
}

// A hit shows the overlay over the tongue; Space then reaches it, and
// nothing happens, as with the mouse. Once the blinking is over the tongue
// answers again.
void KeyboardTest::aPressDuringAShowingDoesNothing() {
    QFETCH(QString, window);
    Session s(window);
    QVERIFY(s.window());
    DeliveryProbe probe(s.window());
    QVERIFY(support::typeKeys(s.window(), toTheTongue(window)));
    QVERIFY(support::typeKeys(s.window(), "Down*14 Space")); // (74, 172): Label15
    QCOMPARE(answerShown(s), QString("hit"));
    QVERIFY(s.shown("Picture2"));
    // Up to Label1, a miss, while the overlay is shown.
    probe.reset();
    QVERIFY(support::typeKeys(s.window(), "Up*10 Space"));
    QCOMPARE(probe.receiver, QString("Picture2"));
    QCOMPARE(answerShown(s), QString("hit"));
    s.advance(400);
    QVERIFY(!s.shown("Picture2"));
    probe.reset();
    QVERIFY(support::typeKeys(s.window(), "Space"));
    QCOMPARE(probe.receiver, QString("Label1"));
    QCOMPARE(answerShown(s), QString("miss"));
    QCOMPARE(s.errors, QStringList());
}

// While the overlay is shown the window shows the sweet-zone picture there,
// with no cross over it; in a gap the cross is back where it was.
void KeyboardTest::theOverlayCoversTheCross() {
    Session s;
    QVERIFY(s.window());
    QVERIFY(support::typeKeys(s.window(), "Down*14 Space"));
    QVERIFY(s.shown("Picture2"));
    QVERIFY(shownInside(s, "Picture2") == designed(game::sweetZonePicture));
    s.advance(50);
    QVERIFY(!s.shown("Picture2"));
    QCOMPARE(markerShown(s), QPoint(74, 172));
}

void KeyboardTest::theFocusStaysAfterAClickOnAZone_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("keys"); // before the click
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("spaceLeadsTo"); // the window shown after Space
    QTest::newRow("formpetite, on cmd1") << "formpetite"
                                         << ""
                                         << "cmd1"
                                         << "formacceuil";
    QTest::newRow("formacceuil, on the tongue") << "formacceuil"
                                                << "Down"
                                                << "pctlangue"
                                                << "formacceuil";
    QTest::newRow("formacceuil, on pct3") << "formacceuil"
                                          << "Tab"
                                          << "pct3"
                                          << "formacceuil";
}

// A click on a zone answers and moves no focus: Space then does what it did
// before the click, from where the mouse put the point.
void KeyboardTest::theFocusStaysAfterAClickOnAZone() {
    QFETCH(QString, window);
    QFETCH(QString, keys);
    QFETCH(QString, focus);
    QFETCH(QString, spaceLeadsTo);
    Session s(window);
    QVERIFY(s.window());
    QVERIFY(support::typeKeys(s.window(), keys));
    QCOMPARE(focusName(), focus);
    const QPoint marker = markerShown(s);
    s.clickTongue(2000, 1000); // Label1: a miss
    QCOMPARE(answerShown(s), QString("miss"));
    QCOMPARE(focusName(), focus);
    QCOMPARE(markerShown(s), focus == QLatin1String("pctlangue") ? QPoint(133, 66) : marker);
    s.advance(400);
    QVERIFY(support::typeKeys(s.window(), "Space"));
    s.settle();
    QVERIFY(s.window());
    QCOMPARE(s.window()->objectName(), spaceLeadsTo);
    QCOMPARE(s.errors, QStringList());
}

void KeyboardTest::otherKeysKeepTheirMeaning_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<QString>("focus"); // when the window stays
    QTest::newRow("formacceuil Enter: cmd2") << "formacceuil"
                                             << "Down Enter"
                                             << "formpetite"
                                             << "";
    QTest::newRow("formacceuil Alt+C") << "formacceuil"
                                       << "Down Alt+C"
                                       << "formpetite"
                                       << "";
    QTest::newRow("formacceuil Tab") << "formacceuil"
                                     << "Down Tab"
                                     << "formacceuil"
                                     << "pct3";
    QTest::newRow("formacceuil Shift+Tab") << "formacceuil"
                                           << "Down Shift+Backtab"
                                           << "formacceuil"
                                           << "cmd2";
    QTest::newRow("formpetite Enter: no default button") << "formpetite"
                                                         << "Tab Down Enter"
                                                         << "formpetite"
                                                         << "pctlangue";
    QTest::newRow("formpetite Alt+A") << "formpetite"
                                      << "Tab Down Alt+A"
                                      << "formacceuil"
                                      << "";
    QTest::newRow("formpetite Tab back to cmd1") << "formpetite"
                                                 << "Tab Down Tab"
                                                 << "formpetite"
                                                 << "cmd1";
}

void KeyboardTest::otherKeysKeepTheirMeaning() {
    QFETCH(QString, window);
    QFETCH(QString, keys);
    QFETCH(QString, shownAfter);
    QFETCH(QString, focus);
    Session s(window);
    QVERIFY(s.window());
    QVERIFY(support::typeKeys(s.window(), keys));
    s.settle();
    QVERIFY(s.window());
    QCOMPARE(s.window()->objectName(), shownAfter);
    if (!focus.isEmpty())
        QCOMPARE(focusName(), focus);
    QCOMPARE(answerShown(s), QString("nothing"));
    QCOMPARE(s.errors, QStringList());
}

// Back in the window after the other one, the point is at its start and no
// cross shows until a key on the tongue.
void KeyboardTest::eachLoadStartsThePointAgain() {
    Session s;
    QVERIFY(s.window());
    QVERIFY(support::typeKeys(s.window(), "Left*3 Up"));
    QCOMPARE(markerShown(s), QPoint(59, 97));
    QVERIFY(support::typeKeys(s.window(), "Alt+C"));
    s.settle();
    QVERIFY(support::typeKeys(s.window(), "Alt+A"));
    s.settle();
    QVERIFY(s.window());
    QCOMPARE(s.window()->objectName(), QString("formacceuil"));
    QCOMPARE(markerShown(s), QPoint(-1, -1));
    // Space at once, with no arrow first: the sugar falls at the start, on
    // Label1, and the cross shows there.
    QVERIFY(support::typeKeys(s.window(), "Space"));
    QCOMPARE(answerShown(s), QString("miss"));
    QCOMPARE(markerShown(s), start);
    QVERIFY(support::typeKeys(s.window(), "Down"));
    QCOMPARE(markerShown(s), start + QPoint(0, 5));
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
