// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures as the program gets them: embedded under :/art/, the same bytes
// as the committed files, and decodable by Qt.
#include "artfiles.h"

#include <QFile>
#include <QTest>

using namespace arttest;

class Resources : public QObject {
    Q_OBJECT

private slots:
    void embedded_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("tongue") << "langue.bmp" << QSize(149, 205);
        QTest::newRow("sweet") << "sucre.bmp" << QSize(149, 205);
        QTest::newRow("happy") << "content.gif" << QSize(67, 46);
        QTest::newRow("unhappy") << "pascontent.gif" << QSize(43, 42);
        QTest::newRow("icon") << "papilou.ico" << QSize(32, 32);
        QTest::newRow("icon 16") << "papilou-16.png" << QSize(16, 16);
        QTest::newRow("icon 32") << "papilou-32.png" << QSize(32, 32);
    }
    void embedded() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFile f(":/art/" + name);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), readArt(name));
        const QImage img(":/art/" + name);
        QVERIFY(!img.isNull());
        QCOMPARE(img.size(), size);
    }
};

QTEST_GUILESS_MAIN(Resources)
#include "tst_resources.moc"
