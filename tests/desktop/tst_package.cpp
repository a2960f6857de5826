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

    // Each release names Qt's packages its own way (Debian 13 says
    // libqt6core6t64): a library is named by its file, and the package is
    // the one that holds that file here, where the program was built.
    void dependsOnWhatTheProgramNeeds_data() {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("name");
        QTest::newRow("Qt's widgets") << "libQt6Widgets.so.6"
                                      << "";
        // It also holds the X platform plugin and the GIF reader.
        QTest::newRow("Qt's GUI") << "libQt6Gui.so.6"
                                  << "";
        QTest::newRow("Qt's core") << "libQt6Core.so.6"
                                   << "";
        QTest::newRow("the labels' font") << ""
                                          << "fonts-comic-neue";
        QTest::newRow("the buttons' font") << ""
                                           << "fonts-liberation2";
    }
    void dependsOnWhatTheProgramNeeds() {
        QFETCH(QString, library);
        QFETCH(QString, name);
        if (!library.isEmpty()) {
            // "libqt6core6t64:amd64: /usr/lib/x86_64-linux-gnu/libQt6Core.so.6"
            const Outcome o = run("dpkg-query", {"--search", "*/" + library});
            QVERIFY2(o.ended && o.status == 0, o.err.constData());
            name = QString::fromUtf8(o.out).section(QLatin1Char(':'), 0, 0).trimmed();
        }
        const QString depends = field(deb, "Depends");
        QVERIFY2(packageNames(depends).contains(name), qPrintable(name + " in " + depends));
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
