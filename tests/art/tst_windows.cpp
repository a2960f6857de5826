// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures as the game windows draw them: the overlay over the tongue, the
// solution beside it, and the faces in their boxes.
#include "support/session.h"

#include <QApplication>
#include <QImage>
#include <QtTest>

using support::Session;

namespace {

// What the window shows of a control's client area, as drawn in the window
// with everything above it.
QImage drawnClient(QWidget* window, const char* control) {
    QWidget* client = support::clientOf(window, QLatin1String(control));
    const QRect area(client->mapTo(window, QPoint(0, 0)), client->size());
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage picture(const char* resource) {
    return QImage(QLatin1String(resource)).convertToFormat(QImage::Format_ARGB32);
}

QRgb buttonFace() {
    return QApplication::palette().color(QPalette::Button).rgb();
}

// A tongue point that is a hit in both windows: it shows the overlay.
constexpr int hitX = 1500, hitY = 2600;
// And one that is a miss in both: it shows the unhappy face.
constexpr int missX = 2000, missY = 1000;

} // namespace

class ArtWindows : public QObject {
    Q_OBJECT
private slots:
    void overlayChangesOnlyTheTip_data();
    void overlayChangesOnlyTheTip();
    void solutionIsTheOverlayPicture();
    void facesSitInTheirBoxes_data();
    void facesSitInTheirBoxes();
};

void ArtWindows::overlayChangesOnlyTheTip_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("solution window") << "formacceuil";
    QTest::newRow("main window") << "formpetite";
}

void ArtWindows::overlayChangesOnlyTheTip() {
    QFETCH(QString, window);
    Session s(window);
    QVERIFY(s.window());
    const QImage tongue = drawnClient(s.window(), "pctlangue");
    QCOMPARE(tongue, picture(":/art/langue.bmp").convertToFormat(QImage::Format_RGB32));

    s.clickTongue(hitX, hitY);
    QVERIFY(s.shown("Picture2"));
    const QImage covered = drawnClient(s.window(), "pctlangue");
    QCOMPARE(covered, picture(":/art/sucre.bmp").convertToFormat(QImage::Format_RGB32));

    const QRect tip(14, 111, 118, 88); // x 14 to 131, y 111 to 198
    int changedInside = 0;
    for (int y = 0; y < tongue.height(); ++y)
        for (int x = 0; x < tongue.width(); ++x) {
            const bool changed = tongue.pixel(x, y) != covered.pixel(x, y);
            if (!tip.contains(x, y))
                QVERIFY2(!changed, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            changedInside += changed ? 1 : 0;
        }
    // The yellow tip alone is over two thousand pixels.
    QVERIFY(changedInside > 2000);
}

void ArtWindows::solutionIsTheOverlayPicture() {
    Session s("formacceuil");
    QVERIFY(s.window());
    QVERIFY(s.shown("pct3"));
    s.clickTongue(hitX, hitY);
    QVERIFY(s.shown("Picture2"));
    QCOMPARE(drawnClient(s.window(), "pct3"), drawnClient(s.window(), "Picture2"));
}

void ArtWindows::facesSitInTheirBoxes_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<QColor>("faceBackground");
    for (const char* window : {"formacceuil", "formpetite"}) {
        QTest::addRow("%s happy", window) << window << "pctcontent"
                                          << ":/art/content.gif" << true << QColor(207, 207, 207);
        QTest::addRow("%s unhappy", window)
            << window << "pctpascontent"
            << ":/art/pascontent.gif" << false << QColor(207, 198, 184);
    }
}

void ArtWindows::facesSitInTheirBoxes() {
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, resource);
    QFETCH(bool, hit);
    QFETCH(QColor, faceBackground);
    Session s(window);
    QVERIFY(s.window());
    if (hit)
        s.clickTongue(hitX, hitY);
    else
        s.clickTongue(missX, missY);
    QVERIFY(s.shown(box.toLatin1().constData()));

    const QImage face = picture(resource.toLatin1().constData());
    const QImage drawn = drawnClient(s.window(), box.toLatin1().constData());
    QVERIFY(drawn.width() > face.width() && drawn.height() > face.height());
    int transparent = 0, background = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const bool inFace = x < face.width() && y < face.height();
            const QRgb shown = drawn.pixel(x, y) | 0xFF000000;
            if (!inFace || qAlpha(face.pixel(x, y)) == 0) {
                // The strips beside the face and its transparent rim: the box's own colour.
                QCOMPARE(shown, buttonFace());
                transparent += inFace ? 1 : 0;
            } else {
                QCOMPARE(shown, face.pixel(x, y) | 0xFF000000);
                background += QColor(face.pixel(x, y)) == faceBackground ? 1 : 0;
            }
        }
    QVERIFY(transparent > 0);
    // The face's grey stays grey: it is not the button face.
    QVERIFY(background > 0);
    QVERIFY(faceBackground.rgb() != buttonFace());
}

QTEST_MAIN(ArtWindows)
#include "tst_windows.moc"
