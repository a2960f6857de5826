// SPDX-License-Identifier: GPL-3.0-or-later
// The answer to a click on the tongue: the sentence, the face, the yellow
// highlight and the blinking of the sweet-zone picture, timed on the manual
// clock.
#include "support/session.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QtTest>

#include <map>

using support::Session;

namespace {

// Points of the tongue (twips) that only one zone holds, so that both windows
// agree on the zone.
constexpr QPoint inLabel15(1125, 2565); // sensitive
constexpr QPoint inLabel17(1680, 2460); // sensitive; the variant in formacceuil
constexpr QPoint inLabel1(2000, 1000);  // insensitive
constexpr QPoint inLabel12(1125, 2340); // insensitive, between the arms of the tip

const QString bothWindows[] = {QStringLiteral("formacceuil"), QStringLiteral("formpetite")};

QTestData& row(const QString& tag) {
    return QTest::newRow(qPrintable(tag));
}

void click(const Session& s, QPoint twips) {
    s.clickTongue(twips.x(), twips.y());
}

// Counts the times the overlay comes into view.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget* w) { w->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

// The blinking as one value: overlay shown, Timer1 on, Timer2 on, compteur.
QString blinkState(const Session& s) {
    return QStringLiteral("Picture2 %1, Timer1 %2, Timer2 %3, compteur %4")
        .arg(s.shown("Picture2") ? "shown" : "hidden", s.timerOn("Timer1") ? "on" : "off",
             s.timerOn("Timer2") ? "on" : "off")
        .arg(Module1::compteur);
}
QString state(bool overlay, bool timer1, bool timer2, int compteur) {
    return QStringLiteral("Picture2 %1, Timer1 %2, Timer2 %3, compteur %4")
        .arg(overlay ? "shown" : "hidden", timer1 ? "on" : "off", timer2 ? "on" : "off")
        .arg(compteur);
}
const QString idle = state(false, false, false, 0);
QString shownState(int k) {
    return state(true, true, false, k);
}
QString gap(int k) {
    return state(false, false, true, k);
}
QString early(int k) {
    return state(true, true, true, k);
}

// The most frequent colour inside a widget's border, as the window draws it.
QColor backgroundDrawn(QWidget* window, QWidget* w) {
    const QImage image = window->grab().toImage();
    const QRect inside =
        QRect(w->parentWidget()->mapTo(window, w->pos()), w->size()).adjusted(2, 2, -2, -2);
    std::map<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    QRgb best = 0;
    int most = -1;
    for (const auto& [rgb, n] : counts)
        if (n > most) {
            best = rgb;
            most = n;
        }
    return QColor(best);
}

// How many pixels of a region of the window are drawn as a widget alone,
// grabbed by itself, draws them; the widget's grab starts at origin.
int drawnAs(const QImage& drawn, const QRect& region, const QImage& alone, QPoint origin) {
    int same = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            same += drawn.pixel(x, y) == alone.pixel(QPoint(x, y) - origin);
    return same;
}

QColor buttonFace() {
    return QApplication::palette().color(QPalette::Button);
}

} // namespace

class FeedbackTest : public QObject {
    Q_OBJECT

private slots:
    void windows_data();

    void stateAfterClick_data();
    void stateAfterClick();
    void blinkSequence_data() { windows_data(); }
    void blinkSequence();
    void hitDuringGap_data();
    void hitDuringGap();
    void missDuringGap_data() { windows_data(); }
    void missDuringGap();
    void overlayTakesClicks_data();
    void overlayTakesClicks();
    void highlightTimer_data();
    void highlightTimer();
    void twoHitsInARow_data() { windows_data(); }
    void twoHitsInARow();
    void highlightDrawn_data() { windows_data(); }
    void highlightDrawn();
    void otherControlsDoNothing_data();
    void otherControlsDoNothing();
    void promptBesideHitSentence_data();
    void promptBesideHitSentence();
};

void FeedbackTest::windows_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("formacceuil") << "formacceuil";
    QTest::newRow("formpetite") << "formpetite";
}

void FeedbackTest::stateAfterClick_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("point");
    // What shows after the click: prompt, hit sentence, miss sentence, happy
    // face, unhappy face; and the overlay's blinking starts on a hit.
    QTest::addColumn<bool>("prompt");
    QTest::addColumn<bool>("hitSentence");
    QTest::addColumn<bool>("missSentence");
    QTest::addColumn<bool>("happy");
    QTest::addColumn<bool>("unhappy");
    QTest::addColumn<bool>("blinks");

    for (const QString& w : bothWindows) {
        const bool variant = w == QLatin1String("formacceuil");
        row(w + " hit") << w << inLabel15 << false << true << false << true << false << true;
        row(w + " miss") << w << inLabel1 << false << false << true << false << true << false;
        row(w + " hit on Label17")
            << w << inLabel17 << variant << true << false << true << false << true;
    }
}

void FeedbackTest::stateAfterClick() {
    QFETCH(QString, window);
    QFETCH(QPoint, point);
    QFETCH(bool, prompt);
    QFETCH(bool, hitSentence);
    QFETCH(bool, missSentence);
    QFETCH(bool, happy);
    QFETCH(bool, unhappy);
    QFETCH(bool, blinks);

    Session s(window);
    QVERIFY(s.window());
    // As loaded: the prompt alone.
    QVERIFY(s.shown("lbllclick"));
    for (const char* hidden : {"lblMarche", "lbllangue", "pctcontent", "pctpascontent", "Picture2"})
        QVERIFY2(!s.shown(hidden), hidden);
    QCOMPARE(s.backColor("lblMarche"), runtime::buttonFace);
    QCOMPARE(s.backColor("lbllangue"), runtime::buttonFace);

    click(s, point);
    QCOMPARE(s.shown("lbllclick"), prompt);
    QCOMPARE(s.shown("lblMarche"), hitSentence);
    QCOMPARE(s.shown("lbllangue"), missSentence);
    QCOMPARE(s.shown("pctcontent"), happy);
    QCOMPARE(s.shown("pctpascontent"), unhappy);
    QCOMPARE(s.shown("Picture2"), blinks);
    QCOMPARE(s.timerOn("Timer1"), blinks);
    QVERIFY(!s.timerOn("Timer2"));
    QVERIFY(s.timerOn("Timer3"));
    // The sentence shown is highlighted, the other keeps its colour.
    QCOMPARE(s.backColor("lblMarche"), hitSentence ? runtime::yellow : runtime::buttonFace);
    QCOMPARE(s.backColor("lbllangue"), missSentence ? runtime::yellow : runtime::buttonFace);
    QCOMPARE(Module1::compteur, std::int16_t(0));

    // Long after, the blinking is over and nothing else has moved.
    s.advance(1000);
    QVERIFY(!s.shown("Picture2"));
    QCOMPARE(s.shown("lbllclick"), prompt);
    QCOMPARE(s.shown("lblMarche"), hitSentence);
    QCOMPARE(s.shown("lbllangue"), missSentence);
    QCOMPARE(s.shown("pctcontent"), happy);
    QCOMPARE(s.shown("pctpascontent"), unhappy);
    QCOMPARE(s.backColor("lblMarche"), runtime::buttonFace);
    QCOMPARE(s.backColor("lbllangue"), runtime::buttonFace);
    QCOMPARE(s.errors, QStringList());
}

// The first hit, tick by tick: four showings of 50 ms with gaps of 50 ms, and
// then nothing more.
void FeedbackTest::blinkSequence() {
    QFETCH(QString, window);
    Session s(window);
    QVERIFY(s.window());
    ShowCounter showings(s.widget("Picture2"));
    QCOMPARE(blinkState(s), idle);

    click(s, inLabel15);
    QCOMPARE(blinkState(s), shownState(0));
    const QString afterEachTick[] = {gap(1), shownState(1), gap(2), shownState(2),
                                     gap(3), shownState(3), idle};
    QString before = shownState(0);
    int t = 0;
    for (const QString& expected : afterEachTick) {
        // Nothing until the tick is due, 50 ms after the last one.
        s.advance(49);
        t += 49;
        QCOMPARE(QStringLiteral("t=%1: ").arg(t) + blinkState(s),
                 QStringLiteral("t=%1: ").arg(t) + before);
        s.advance(1);
        t += 1;
        QCOMPARE(QStringLiteral("t=%1: ").arg(t) + blinkState(s),
                 QStringLiteral("t=%1: ").arg(t) + expected);
        before = expected;
    }
    QCOMPARE(showings.shows, 4);
    // Timer2 was enabled and disabled in the last tick: it never fires.
    s.advance(1000);
    QCOMPARE(blinkState(s), idle);
    QCOMPARE(showings.shows, 4);
    QVERIFY(s.shown("lblMarche"));
    QVERIFY(s.shown("pctcontent"));
    QCOMPARE(s.errors, QStringList());
}

void FeedbackTest::hitDuringGap_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("gapNumber");
    for (const QString& w : bothWindows)
        for (int k = 1; k <= 3; ++k)
            row(w + ", gap " + QString::number(k)) << w << k;
}

// A hit in the middle of gap k starts the next showing early; the count goes
// on, so there are still four showings in all.
void FeedbackTest::hitDuringGap() {
    QFETCH(QString, window);
    QFETCH(int, gapNumber);
    Session s(window);
    QVERIFY(s.window());
    ShowCounter showings(s.widget("Picture2"));
    click(s, inLabel15);
    // Gap k runs from 100k - 50 to 100k ms.
    s.advance(100 * gapNumber - 25);
    QCOMPARE(blinkState(s), gap(gapNumber));
    QCOMPARE(showings.shows, gapNumber);
    s.advance(20);
    if (gapNumber > 1) // Timer3 has ticked: the second hit highlights again
        QCOMPARE(s.backColor("lblMarche"), runtime::buttonFace);

    click(s, inLabel15);
    QCOMPARE(blinkState(s), early(gapNumber));
    QCOMPARE(showings.shows, gapNumber + 1);
    QCOMPARE(s.backColor("lblMarche"), runtime::yellow);
    QVERIFY(s.shown("lblMarche"));
    QVERIFY(s.shown("pctcontent"));

    // The pending Timer2 tick finds the overlay shown already.
    s.advance(5);
    QCOMPARE(blinkState(s), shownState(gapNumber));
    QCOMPARE(showings.shows, gapNumber + 1);
    // Timer1 ends the early showing 50 ms after the second hit.
    s.advance(44);
    QCOMPARE(blinkState(s), shownState(gapNumber));
    s.advance(1);
    QCOMPARE(blinkState(s), gapNumber == 3 ? idle : gap(gapNumber + 1));
    s.advance(1000);
    QCOMPARE(blinkState(s), idle);
    QCOMPARE(showings.shows, 4);
    QCOMPARE(s.errors, QStringList());
}

// A miss in a gap answers at once and leaves the blinking alone: it runs on
// beside the unhappy face.
void FeedbackTest::missDuringGap() {
    QFETCH(QString, window);
    Session s(window);
    QVERIFY(s.window());
    ShowCounter showings(s.widget("Picture2"));
    click(s, inLabel15);
    s.advance(75);
    QCOMPARE(blinkState(s), gap(1));

    click(s, inLabel12);
    QCOMPARE(blinkState(s), gap(1));
    const QString afterEachTick[] = {shownState(1), gap(2),        shownState(2),
                                     gap(3),        shownState(3), idle};
    for (const QString& expected : afterEachTick) {
        s.advance(50);
        QCOMPARE(blinkState(s), expected);
        QVERIFY(s.shown("lbllangue"));
        QVERIFY(s.shown("pctpascontent"));
        QVERIFY(!s.shown("lblMarche"));
        QVERIFY(!s.shown("pctcontent"));
    }
    QCOMPARE(showings.shows, 4);
    QCOMPARE(s.errors, QStringList());
}

void FeedbackTest::overlayTakesClicks_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("point");
    for (const QString& w : bothWindows) {
        row(w + ", insensitive zone") << w << inLabel1;
        row(w + ", sensitive zone") << w << inLabel15;
        row(w + ", Label17") << w << inLabel17;
        row(w + ", frame") << w << QPoint(-15, 1500);
    }
}

// While the overlay is shown it covers the zones: a click there is no answer.
void FeedbackTest::overlayTakesClicks() {
    QFETCH(QString, window);
    QFETCH(QPoint, point);
    Session s(window);
    QVERIFY(s.window());
    click(s, inLabel15);
    // The second showing, with the first highlight over: an answer would show.
    s.advance(100);
    QCOMPARE(blinkState(s), shownState(1));
    QCOMPARE(s.backColor("lblMarche"), runtime::buttonFace);

    click(s, point);
    QCOMPARE(blinkState(s), shownState(1));
    QCOMPARE(s.backColor("lblMarche"), runtime::buttonFace);
    QVERIFY(s.shown("lblMarche"));
    QVERIFY(!s.shown("lbllangue"));
    QVERIFY(s.shown("pctcontent"));
    QVERIFY(!s.shown("pctpascontent"));
    // The sequence goes on as if nothing happened.
    s.advance(50);
    QCOMPARE(blinkState(s), gap(2));
    QCOMPARE(s.errors, QStringList());
}

void FeedbackTest::highlightTimer_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("second");
    QTest::addColumn<bool>("runsFromLoad");
    // Times in ms from the load: the answers, and the Timer3 tick that ends
    // each highlight.
    QTest::addColumn<int>("firstAt");
    QTest::addColumn<int>("firstEnds");
    QTest::addColumn<int>("secondAt");
    QTest::addColumn<int>("secondEnds");
    // formacceuil ticks every 100 ms from its load; formpetite's first answer
    // starts its Timer3, which then ticks every 100 ms from that answer.
    QTest::newRow("formacceuil, miss then hit")
        << "formacceuil" << inLabel1 << inLabel15 << true << 30 << 100 << 470 << 500;
    QTest::newRow("formacceuil, hit then miss")
        << "formacceuil" << inLabel15 << inLabel1 << true << 250 << 300 << 610 << 700;
    QTest::newRow("formpetite, miss then hit")
        << "formpetite" << inLabel1 << inLabel15 << false << 30 << 130 << 470 << 530;
    QTest::newRow("formpetite, hit then miss")
        << "formpetite" << inLabel15 << inLabel1 << false << 250 << 350 << 610 << 650;
}

void FeedbackTest::highlightTimer() {
    QFETCH(QString, window);
    QFETCH(QPoint, first);
    QFETCH(QPoint, second);
    QFETCH(bool, runsFromLoad);
    QFETCH(int, firstAt);
    QFETCH(int, firstEnds);
    QFETCH(int, secondAt);
    QFETCH(int, secondEnds);
    Session s(window);
    QVERIFY(s.window());
    QCOMPARE(s.timerOn("Timer3"), runsFromLoad);
    // Before any answer the only timer that may run is Timer3.
    QCOMPARE(s.clock().running(), runsFromLoad ? 1 : 0);

    // Which sentence an answer highlights.
    auto sentence = [&](QPoint p) { return p == inLabel1 ? "lbllangue" : "lblMarche"; };
    const std::pair<QPoint, std::pair<int, int>> answers[] = {{first, {firstAt, firstEnds}},
                                                              {second, {secondAt, secondEnds}}};
    long long now = 0;
    for (const auto& [point, times] : answers) {
        s.advance(int(times.first - now));
        click(s, point);
        const char* label = sentence(point);
        QCOMPARE(s.backColor(label), runtime::yellow);
        QVERIFY(s.timerOn("Timer3"));
        s.advance(times.second - times.first - 1);
        QVERIFY2(s.backColor(label) == runtime::yellow,
                 qPrintable(QStringLiteral("%1 ms").arg(times.second - 1)));
        s.advance(1);
        QVERIFY2(s.backColor(label) == runtime::buttonFace,
                 qPrintable(QStringLiteral("%1 ms").arg(times.second)));
        QVERIFY(s.shown(label));
        now = times.second;
    }
    // Nothing ever stops it again.
    s.advance(1000);
    QVERIFY(s.timerOn("Timer3"));
    QCOMPARE(s.errors, QStringList());
}

// A hit after the end of a blink starts a new one and highlights again.
void FeedbackTest::twoHitsInARow() {
    QFETCH(QString, window);
    Session s(window);
    QVERIFY(s.window());
    ShowCounter showings(s.widget("Picture2"));
    for (int hit = 1; hit <= 2; ++hit) {
        click(s, inLabel15);
        QCOMPARE(s.backColor("lblMarche"), runtime::yellow);
        QCOMPARE(blinkState(s), shownState(0));
        s.advance(400);
        QCOMPARE(s.backColor("lblMarche"), runtime::buttonFace);
        QCOMPARE(blinkState(s), idle);
        QCOMPARE(showings.shows, 4 * hit);
    }
    QCOMPARE(s.errors, QStringList());
}

// The window as drawn: the sentence's background is pure yellow after an
// answer, and the palette's button face after the next Timer3 tick.
void FeedbackTest::highlightDrawn() {
    QFETCH(QString, window);
    Session s(window);
    QVERIFY(s.window());
    s.advance(10);
    click(s, inLabel15);
    QCOMPARE(backgroundDrawn(s.window(), s.widget("lblMarche")), QColor(255, 255, 0));
    s.advance(100);
    QCOMPARE(backgroundDrawn(s.window(), s.widget("lblMarche")), buttonFace());

    s.advance(300); // the end of the blinking
    click(s, inLabel1);
    QCOMPARE(backgroundDrawn(s.window(), s.widget("lbllangue")), QColor(255, 255, 0));
    s.advance(100);
    QCOMPARE(backgroundDrawn(s.window(), s.widget("lbllangue")), buttonFace());
    QCOMPARE(s.errors, QStringList());
}

void FeedbackTest::otherControlsDoNothing_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("before"); // the answer that shows the control, if any
    QTest::addColumn<QString>("control");
    const QPoint none(-1, -1);
    for (const QString& w : bothWindows) {
        row(w + " lbllclick") << w << none << "lbllclick";
        row(w + " lblMarche") << w << inLabel15 << "lblMarche";
        row(w + " pctcontent") << w << inLabel15 << "pctcontent";
        row(w + " lbllangue") << w << inLabel1 << "lbllangue";
        row(w + " pctpascontent") << w << inLabel1 << "pctpascontent";
    }
    QTest::newRow("formacceuil pct3") << "formacceuil" << QPoint(-1, -1) << "pct3";
}

// The sentences, the faces and the solution have no handler: a click on them
// answers nothing.
void FeedbackTest::otherControlsDoNothing() {
    QFETCH(QString, window);
    QFETCH(QPoint, before);
    QFETCH(QString, control);
    Session s(window);
    QVERIFY(s.window());
    if (before != QPoint(-1, -1))
        click(s, before);
    s.advance(400);
    QVERIFY(support::isShown(s.window(), control));
    auto feedback = [&s] {
        QStringList shown;
        for (const char* c :
             {"lbllclick", "lblMarche", "lbllangue", "pctcontent", "pctpascontent", "Picture2"})
            if (s.shown(c))
                shown << QLatin1String(c);
        return shown.join(' ') + QStringLiteral("; colours %1 %2")
                                     .arg(s.backColor("lblMarche"))
                                     .arg(s.backColor("lbllangue"));
    };
    const QString was = feedback();
    support::clickAt(s.window(), support::middleOf(s.window(), control));
    QCOMPARE(feedback(), was);
    QCOMPARE(blinkState(s), idle);
    QCOMPARE(s.errors, QStringList());
}

void FeedbackTest::promptBesideHitSentence_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("promptShows");
    QTest::newRow("formacceuil: kept") << "formacceuil" << true;
    QTest::newRow("formpetite: hidden") << "formpetite" << false;
}

// After a first hit on Label17 the solution window shows the hit sentence
// over the prompt, whose right end, right of 3135 twips, shows beside it.
void FeedbackTest::promptBesideHitSentence() {
    QFETCH(QString, window);
    QFETCH(bool, promptShows);
    Session s(window);
    QVERIFY(s.window());
    QWidget* prompt = s.widget("lbllclick");
    QWidget* sentence = s.widget("lblMarche");
    const QImage promptAlone = prompt->grab().toImage();
    click(s, inLabel17);
    s.advance(400);              // the blinking is over; the highlight too
    click(s, QPoint(-15, 1500)); // on the frame: nothing
    const QImage drawn = s.window()->grab().toImage();
    const QPoint promptAt = prompt->parentWidget()->mapTo(s.window(), prompt->pos());
    const QRect sentenceRect(sentence->parentWidget()->mapTo(s.window(), sentence->pos()),
                             sentence->size());
    QCOMPARE(sentenceRect.right() + 1, 3135 / 15);

    const QRect promptRect(promptAt, prompt->size());
    const QRect overlap = promptRect & sentenceRect;
    const QRect rightEnd = promptRect.adjusted(overlap.width(), 0, 0, 0);
    QVERIFY(!overlap.isEmpty() && !rightEnd.isEmpty());

    // Where the two overlap, the sentence is on top.
    const QImage sentenceAlone = sentence->grab().toImage();
    QCOMPARE(drawnAs(drawn, overlap, sentenceAlone, sentenceRect.topLeft()),
             overlap.width() * overlap.height());
    QVERIFY(drawnAs(drawn, overlap, promptAlone, promptAt) < overlap.width() * overlap.height());
    // Right of the sentence, the prompt's right end is drawn as the prompt
    // alone draws it.
    const int asPrompt = drawnAs(drawn, rightEnd, promptAlone, promptAt);
    if (promptShows)
        QCOMPARE(asPrompt, rightEnd.width() * rightEnd.height());
    else
        QVERIFY2(asPrompt < rightEnd.width() * rightEnd.height(), "the prompt's right end shows");
    QCOMPARE(s.errors, QStringList());
}

QTEST_MAIN(FeedbackTest)
#include "tst_feedback.moc"
