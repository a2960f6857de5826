// SPDX-License-Identifier: GPL-3.0-or-later
// Which zone of the tongue a click reaches in each game window, and what the
// answer is, on the plain desktop and on desktops scaled to 200 % and 150 %.
//
// A click is sent to the top-level window at a twip point of the tongue, as a
// user's would be. Two things are observed: which widget Qt delivered the
// mouse release to (an event filter on the zone labels, the overlay and the
// tongue's box; the first receiver is the one that took the click), and which
// answer the window then shows. The delivery names the zone, the answer tells
// which handler it ran: a hit, a miss, or the hit that keeps the prompt shown.
#include "support/session.h"
#include "support/tongue.h"
#include "zones.h"

#include <QScreen>
#include <QtTest>

#include <stdexcept>

using support::answerShown;
using support::DeliveryProbe;
using support::Session;

class ZonesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void edgeCases_data();
    void edgeCases();
    void seamRule_data();
    void seamRule();
    void noZoneOutsideTheTable();
};

// The suite runs on scaled desktops too; each run on the ratio it is meant for.
void ZonesTest::initTestCase() {
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(),
             qEnvironmentVariable("PAPILOU_RATIO", "1").toDouble());
}

// Zone 0 or 23 is a fault of the program, never another zone's rectangle.
void ZonesTest::noZoneOutsideTheTable() {
    QCOMPARE(QLatin1String(zones::number(zones::count).name), QLatin1String("Label22"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, zones::number(0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, zones::number(zones::count + 1));
}

void ZonesTest::edgeCases_data() {
    QTest::addColumn<int>("x"); // twips inside pctlangue's client area
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("solutionZone"); // formacceuil
    QTest::addColumn<QString>("solutionAnswer");
    QTest::addColumn<QString>("mainZone"); // formpetite
    QTest::addColumn<QString>("mainAnswer");

    for (const support::EdgePoint& p : support::edgePoints)
        QTest::newRow(p.tag) << p.x << p.y << p.solutionZone << p.solutionAnswer << p.mainZone
                             << p.mainAnswer;
    const QString nothing = QStringLiteral("nothing");
    // The box's frame, and Label6's part below the client area, clipped away.
    QTest::newRow("left frame") << -15 << 1000 << "pctlangue" << nothing << "pctlangue" << nothing;
    QTest::newRow("top frame") << 1000 << -30 << "pctlangue" << nothing << "pctlangue" << nothing;
    QTest::newRow("right frame") << 2235 << 100 << "pctlangue" << nothing << "pctlangue" << nothing;
    QTest::newRow("bottom frame under Label6")
        << 900 << 3090 << "pctlangue" << nothing << "pctlangue" << nothing;
}

void ZonesTest::edgeCases() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, solutionZone);
    QFETCH(QString, solutionAnswer);
    QFETCH(QString, mainZone);
    QFETCH(QString, mainAnswer);
    const std::pair<const char*, std::pair<QString, QString>> windows[] = {
        {"formacceuil", {solutionZone, solutionAnswer}},
        {"formpetite", {mainZone, mainAnswer}},
    };
    for (const auto& [window, expected] : windows) {
        Session s{QLatin1String(window)};
        QVERIFY(s.window());
        DeliveryProbe probe(s.window());
        s.clickTongue(x, y);
        QCOMPARE(probe.receiver + " in " + window, expected.first + " in " + window);
        QCOMPARE(answerShown(s) + " in " + window, expected.second + " in " + window);
        QCOMPARE(s.errors, QStringList());
    }
}

void ZonesTest::seamRule_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("formacceuil: highest number wins") << "formacceuil";
    QTest::newRow("formpetite: lowest number wins") << "formpetite";
}

// Every pixel of the lower tongue, where the 21 zones below Label1 and their
// seams lie: the click goes to the topmost zone whose rectangle holds the
// pixel, and runs the answer of that zone's class.
void ZonesTest::seamRule() {
    QFETCH(QString, window);
    const bool highestOnTop = window == QLatin1String("formacceuil");
    Session s(window);
    QVERIFY(s.window());
    DeliveryProbe probe(s.window());
    QStringList wrong;
    for (int py = 152; py <= 204; ++py) {
        for (int px = 0; px <= 148; ++px) {
            const int x = 15 * px;
            const int y = 15 * py;
            int expected = 0;
            for (int n = 1; n <= int(zones::all.size()); ++n) {
                const zones::Zone& z = zones::number(n);
                const bool holds =
                    z.left <= x && x < z.left + z.width && z.top <= y && y < z.top + z.height;
                if (holds && (expected == 0 || highestOnTop))
                    expected = n;
            }
            probe.reset();
            s.clickTongue(x, y);
            // The sentence shown and its highlight say that this click ran the
            // answer of the zone's class.
            const bool hit = zones::sensitive(expected);
            const char* sentence = hit ? "lblMarche" : "lbllangue";
            const char* other = hit ? "lbllangue" : "lblMarche";
            const QString zone = QLatin1String(zones::number(expected).name);
            if (probe.receiver != zone || !s.shown(sentence) || s.shown(other) ||
                s.backColor(sentence) != runtime::yellow)
                wrong << QStringLiteral("(%1,%2): %3 took it, %4 expected%5")
                             .arg(px)
                             .arg(py)
                             .arg(probe.receiver.isEmpty() ? QStringLiteral("nothing")
                                                           : probe.receiver,
                                  zone, s.shown(sentence) ? "" : ", wrong answer");
            // Let the blinking end and the highlight fade before the next click.
            s.advance(400);
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 pixels wrong, first: %2")
                                             .arg(wrong.size())
                                             .arg(wrong.mid(0, 10).join(QStringLiteral("; ")))));
    QCOMPARE(s.errors, QStringList());
}

QTEST_MAIN(ZonesTest)
#include "tst_zones.moc"
