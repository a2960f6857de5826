// SPDX-License-Identifier: GPL-3.0-or-later
// The Debian package that CPack builds: the files the install rules promise,
// under /usr, and the Debian packages the program needs at run time.
#include "command.h"
#include "installed.h"

#include <QtTest>

using namespace desktop;

namespace {

QString field(const QString& deb, const char* name) {
    return QString::fromUtf8(run("dpkg-deb", {"--field", deb, name}).out).trimmed();
}

// The package names of a Depends field, versions and alternatives aside.
QStringList packageNames(const QString& depends) {
    QStringList names;
    for (const QString& item : depends.split(QRegularExpression("[,|]"), Qt::SkipEmptyParts))
        names << item.trimmed().section(QLatin1Char(' '), 0, 0);
    return names;
}

} // namespace

class Package : public QObject {
    Q_OBJECT

    QString deb;

private slots:
    void initTestCase() {
        deb = packageFile(PAPILOU_DEB_DIR, PAPILOU_VERSION);
        QVERIFY2(!deb.isEmpty(), "not exactly one package in " PAPILOU_DEB_DIR);
    }

    void holdsWhatTheInstallRulesPromise() {
        const Outcome o = run("dpkg-deb", {"--contents", deb});
        QVERIFY2(o.ended && o.status == 0, o.err.constData());
        QStringList files;
        // "-rw-r--r-- root/root 326 2026-01-01 12:00 ./usr/share/..."; directories end in "/".
        for (const QString& line : QString::fromUtf8(o.out).split('\n', Qt::SkipEmptyParts)) {
            const QString path = line.section(QLatin1Char(' '), -1);
            if (!path.endsWith(QLatin1Char('/')))
                files << path;
        }
        files.sort();
        QStringList promised;
        for (const QString& file : promisedFiles())
            promised << QStringLiteral("./usr/") + file;
        promised.sort();
        QCOMPARE(files, promised);
    }

    void isThisProgramForThisMachine() {
        QCOMPARE(field(deb, "Package"), QString("papilou"));
        QCOMPARE(field(deb, "Version"), QString(PAPILOU_VERSION));
        QCOMPARE(field(deb, "Architecture"),
                 QString::fromUtf8(run("dpkg", {"--print-architecture"}).out).trimmed());
    }

    void dependsOnWhatTheProgramNeeds_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Qt's widgets") << "libqt6widgets6";
        // It also holds the X platform plugin and the GIF reader.
        QTest::newRow("Qt's GUI") << "libqt6gui6";
        QTest::newRow("Qt's core") << "libqt6core6";
        QTest::newRow("the labels' font") << "fonts-comic-neue";
        QTest::newRow("the buttons' font") << "fonts-liberation2";
    }
    void dependsOnWhatTheProgramNeeds() {
        QFETCH(QString, name);
        const QString depends = field(deb, "Depends");
        QVERIFY2(packageNames(depends).contains(name), qPrintable(depends));
    }

    // Every name it depends on is a real Debian package: here, where the
    // program was built and tested, each is installed.
    void everyDependencyIsAnInstalledPackage() {
        const QStringList names = packageNames(field(deb, "Depends"));
        QVERIFY(!names.isEmpty());
        for (const QString& name : names) {
            const Outcome o = run("dpkg-query", {"--show", "--showformat=${Status}", name});
            QVERIFY2(o.out == "install ok installed", qPrintable(name));
        }
    }
};

QTEST_GUILESS_MAIN(Package)
#include "tst_package.moc"
