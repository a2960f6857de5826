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

    // The manual pages and the teacher's guide compressed, the changelog and
    // lintian's overrides are Debian's additions.
    void holdsWhatTheInstallRulesPromise() {
        QStringList promised;
        for (const QString& file : promisedFiles())
            promised << QStringLiteral("usr/") + file +
                            (file.startsWith("share/man/") || file.endsWith(".md") ? ".gz" : "");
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

    // Each release names Qt's packages its own way (Debian 13 says
    // libqt6core6t64): a library is named by its file, and the package is
    // the one that holds that file here, where the program was built.
    void dependsOnWhatTheProgramNeeds_data() {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("name");
        QTest::newRow("Qt's widgets") << "libQt6Widgets.so.6" << QString();
        // It also holds the X platform plugin and the GIF reader.
        QTest::newRow("Qt's GUI") << "libQt6Gui.so.6" << QString();
        QTest::newRow("Qt's core") << "libQt6Core.so.6" << QString();
        QTest::newRow("the labels' font") << QString() << "fonts-comic-neue";
        QTest::newRow("the buttons' font") << QString() << "fonts-liberation2";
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

    // Not even an informative or a pedantic remark on the package, its debug
    // symbols and the upload's description: what remains is overridden in
    // debian/, each override with its reason.
    void lintianSaysNothing() {
        const QStringList changes = QDir(PAPILOU_DEB_DIR "/first").entryList({"*.changes"});
        QCOMPARE(changes.size(), 1);
        const Outcome o =
            run("lintian", {"--pedantic", "--display-info",
                            QDir(PAPILOU_DEB_DIR "/first").filePath(changes.front())});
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
