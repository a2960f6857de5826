// SPDX-License-Identifier: GPL-3.0-or-later
// Every load of a window is as its first: each of the four windows loaded
// three times over the routes a child takes, each time in its place on the
// real screen, with the real frame, and drawn the same to the pixel.
#include "programwindows.h"
#include "screen.h"
#include "xsession.h"
#include "xwindows.h"

#include <QGuiApplication>
#include <QMap>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace display;

namespace {

// Where the main window centres itself: (s - w) / 2 twips to the nearest whole
// number, a half to the even neighbour, then to the nearest pixel.
int mainCentre(int screen, int outer) {
    const double twips = std::nearbyint((screen - outer) * twipsPerPixel / 2.0);
    return int(std::lround(twips / twipsPerPixel));
}

// Where help and about centre themselves: to the half twip, then to the
// nearest pixel.
int textCentre(int screen, int outer) {
    return int(std::lround((screen - outer) / 2.0));
}

QString at(QPoint p) {
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

// The first pixel where two pictures of a window differ, or nothing.
QString firstDifference(const QImage& first, const QImage& now) {
    if (first.size() != now.size())
        return QStringLiteral("%1 x %2 against %3 x %4 at the first load")
            .arg(now.width())
            .arg(now.height())
            .arg(first.width())
            .arg(first.height());
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            if (first.pixel(x, y) != now.pixel(x, y))
                return QStringLiteral("pixel (%1, %2): %3, %4 at the first load")
                    .arg(x)
                    .arg(y)
                    .arg(now.pixelColor(x, y).name(), first.pixelColor(x, y).name());
    return {};
}

// The window as drawn, once two grabs in a row agree.
QImage settledLook(const XWindow& w) {
    QImage last = grab(w.client);
    QImage now;
    waitUntil([&] {
        QTest::qWait(50);
        now = grab(w.client);
        return std::exchange(last, now) == now;
    });
    return now;
}

} // namespace

class Reload : public QObject {
    Q_OBJECT

public:
    explicit Reload(const XSession& x) : x(x) {}

private:
    const XSession& x;

private slots:
    void everyLoadIsAsTheFirst() {
        // Out of the way of every window: no button is drawn under the pointer.
        x.tool("xdotool", {"mousemove", "--sync", QString::number(screenPx.width() - 1),
                           QString::number(screenPx.height() - 1)});
        Child program(QStringLiteral(PAPILOU_PROGRAM), QStringList{}, x.environment());
        QVERIFY(program.running());

        struct Step {
            QStringList keys; // typed to the window on the screen
            QString title;    // of the window they lead to
        };
        const QStringList help = {"alt+question", "a"};
        const QStringList about = {"alt+question", "p"};
        const QStringList back = {"Return"};
        const QList<Step> route = {
            {{}, solutionTitle},        {{"alt+c"}, mainTitle}, {{"alt+a"}, solutionTitle},
            {{"alt+c"}, mainTitle},     {help, helpTitle},      {back, mainTitle},
            {about, aboutTitle},        {back, mainTitle},      {{"alt+a"}, solutionTitle},
            {help, helpTitle},          {back, mainTitle},      {about, aboutTitle},
            {back, mainTitle},          {help, helpTitle},      {back, mainTitle},
            {{"alt+a"}, solutionTitle}, {about, aboutTitle},
        };

        QMap<QString, QImage> firstLook;
        QMap<QString, int> loads;
        // Where the solution window opens: the main window's last place, the
        // corner of the screen until the main window has been shown.
        QPoint saved(0, 0);
        for (qsizetype k = 0; k < route.size(); ++k) {
            const Step& step = route[k];
            const int load = ++loads[step.title];
            const QString where =
                QStringLiteral("step %1, load %2 of \"%3\"").arg(k + 1).arg(load).arg(step.title);
            const auto w = keysToWindow(x, program.pid(), step.keys, step.title);
            QVERIFY2(w, qPrintable(where + QStringLiteral(": not on the screen")));

            const QSize outer = w->outer().size();
            QPoint expected = saved;
            if (step.title == mainTitle) {
                expected = QPoint(mainCentre(screenPx.width(), outer.width()),
                                  mainCentre(screenPx.height(), outer.height()));
                saved = expected;
            } else if (step.title != solutionTitle) {
                expected = QPoint(textCentre(screenPx.width(), outer.width()),
                                  textCentre(screenPx.height(), outer.height()));
            }
            QVERIFY2(w->outer().topLeft() == expected,
                     qPrintable(QStringLiteral("%1: its frame at %2, not at %3")
                                    .arg(where, at(w->outer().topLeft()), at(expected))));

            if (load == 1) {
                firstLook[step.title] = settledLook(*w);
                continue;
            }
            const QImage& first = firstLook[step.title];
            QImage now;
            waitUntil(
                [&] {
                    now = grab(w->client);
                    return now == first;
                },
                3000);
            const QString diff = firstDifference(first, now);
            QVERIFY2(diff.isEmpty(), qPrintable(where + QStringLiteral(": ") + diff));
        }
    }
};

int main(int argc, char** argv) {
    XSession x;
    if (!x.serveThisProcess())
        return 1;
    QGuiApplication app(argc, argv);
    Reload test(x);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reload.moc"
