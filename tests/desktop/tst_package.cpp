// SPDX-License-Identifier: GPL-3.0-or-later
// The Debian package that debian/ builds: the files the install rules
// promise, under /usr, with what Debian adds; the Debian packages the program
// needs at run time; nothing lintian objects to; and the same bytes from a
// second build.
#include "command.h"
#include "installed.h"

#include <QTemporaryDir>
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

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class Package : public QObject {
    Q_OBJECT

    QString deb;
    QTemporaryDir tree; // the package's files, as dpkg lays them out

private slots:
    void initTestCase() {
        deb = packageFile(PAPILOU_DEB_DIR "/first", PAPILOU_VERSION);
        QVERIFY2(!deb.isEmpty(), "not exactly one package in " PAPILOU_DEB_DIR "/first");
        QVERIFY(tree.isValid());
        const Outcome o = run("dpkg-deb", {"--extract", deb, tree.path()});
        QVERIFY2(o.ended && o.status == 0, o.err.constData());
    }

    // The manual pages compressed, the changelog and lintian's overrides are
    // Debian's additions.
    void holdsWhatTheInstallRulesPromise() {
        QStringList promised;
        for (const QString& file : promisedFiles())
            promised << QStringLiteral("usr/") + file +
                            (file.startsWith("share/man/") ? ".gz" : "");
        promised << QStringLiteral("usr/share/doc/papilou/changelog.gz")
                 << QStringLiteral("usr/share/lintian/overrides/papilou");
        promised.sort();
        QCOMPARE(filesUnder(tree.path()), promised);
    }

    // Debian's machine-readable copyright file, not the licence's whole text
    // that the install rules give a user's own installation.
    void itsCopyrightIsDebians() {
        const QByteArray copyright = contents(tree.filePath("usr/share/doc/papilou/copyright"));
        QCOMPARE(copyright, contents(PAPILOU_SOURCE_DIR "/debian/copyright"));
    }

    void isThisProgramForThisMachine() {
        QCOMPARE(field(deb, "Package"), QString("papilou"));
        QCOMPARE(field(deb, "Version"), QString(PAPILOU_VERSION));
        QCOMPARE(field(deb, "Architecture"),
                 QString::fromUtf8(run("dpkg", {"--print-architecture"}).out).trimmed());
    }

    void dependsOnWhatTheProgramNeeds_data() {
        QTest::addColumn<QString>("name"); // a pattern: a library's name differs by release
        QTest::newRow("Qt's widgets") << "libqt6widgets6(t64)?";
        // It also holds the X platform plugin and the GIF reader.
        QTest::newRow("Qt's GUI") << "libqt6gui6(t64)?";
        // Debian 13 calls it libqt6core6t64.
        QTest::newRow("Qt's core") << "libqt6core6(t64)?";
        QTest::newRow("the labels' font") << "fonts-comic-neue";
        QTest::newRow("the buttons' font") << "fonts-liberation2";
    }
    void dependsOnWhatTheProgramNeeds() {
        QFETCH(QString, name);
        const QString depends = field(deb, "Depends");
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(name));
        QVERIFY2(packageNames(depends).indexOf(pattern) >= 0, qPrintable(depends));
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

    // Not even an informative or a pedantic remark on the package, its debug
    // symbols and the upload's description: what remains is overridden in
    // debian/, each override with its reason.
    void lintianSaysNothing() {
        const QStringList changes = QDir(PAPILOU_DEB_DIR "/first").entryList({"*.changes"});
        QCOMPARE(changes.size(), 1);
        const Outcome o = run("lintian",
                              {"--pedantic", "--display-info",
                               QDir(PAPILOU_DEB_DIR "/first").filePath(changes.front())},
                              QProcessEnvironment::systemEnvironment(), 300000);
        QVERIFY2(o.ended, "lintian did not end");
        QVERIFY2(o.status == 0 && o.out.isEmpty(), (o.out + o.err).constData());
    }

    // Built again from another directory, later, it is the same file: the
    // time stamps come from debian/changelog and no path of the build stays.
    void aSecondBuildIsTheSameFile() {
        const QString again = packageFile(PAPILOU_DEB_DIR "/second", PAPILOU_VERSION);
        QVERIFY2(!again.isEmpty(), "not exactly one package in " PAPILOU_DEB_DIR "/second");
        const QByteArray first = contents(deb);
        QVERIFY(!first.isEmpty());
        QVERIFY2(first == contents(again),
                 qPrintable(
                     QStringLiteral("%1 and %2 differ (diffoscope shows where)").arg(deb, again)));
    }
};

QTEST_GUILESS_MAIN(Package)
#include "tst_package.moc"
