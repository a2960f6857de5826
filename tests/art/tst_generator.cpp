// SPDX-License-Identifier: GPL-3.0-or-later
// The generator draws the committed pictures again, byte for byte.
#include "artfiles.h"

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

using namespace arttest;

namespace {

// What the generator draws: every committed picture.
const QStringList generated = {"langue.bmp",           "sucre.bmp",
                               "content.gif",          "pascontent.gif",
                               "papilou.ico",          "papilou-16.png",
                               "papilou-32.png",       "papilou-menu-16.png",
                               "papilou-menu-22.png",  "papilou-menu-24.png",
                               "papilou-menu-32.png",  "papilou-menu-48.png",
                               "papilou-menu-64.png",  "papilou-menu-128.png",
                               "papilou-menu-256.png", "papilou-menu.svg"};

} // namespace

class Generator : public QObject {
    Q_OBJECT

    QTemporaryDir out;

private slots:
    void initTestCase() {
        QVERIFY(out.isValid());
        QProcess gen;
        gen.start(QStringLiteral(PAPILOU_ARTGEN), {out.path()});
        QVERIFY(gen.waitForFinished(-1));
        QVERIFY2(gen.exitStatus() == QProcess::NormalExit && gen.exitCode() == 0,
                 gen.readAllStandardError().constData());
    }

    void sameBytes_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : generated)
            QTest::newRow(qPrintable(name)) << name;
    }
    void sameBytes() {
        QFETCH(QString, name);
        QFile f(QDir(out.path()).filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(f.readAll() == readArt(name), "regenerated file differs from the committed one");
    }

    void nothingElse() {
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), generated.size());
    }

    void refusesWithoutDirectory() {
        QProcess gen;
        gen.start(QStringLiteral(PAPILOU_ARTGEN), {});
        QVERIFY(gen.waitForFinished(-1));
        QVERIFY(gen.exitCode() != 0);
    }
};

QTEST_GUILESS_MAIN(Generator)
#include "tst_generator.moc"
