// SPDX-License-Identifier: GPL-3.0-or-later
// The install rules on a prefix of the test's own: the files they promise and
// no others, each where the desktop looks for it and naming the others
// rightly, and both validators of the desktop world content with them.
#include "command.h"
#include "installed.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace desktop;

namespace {

QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The text of each element of the metainfo, by name, with the type attribute
// of a launchable and the version of a release.
QMap<QString, QString> metainfoElements(const QString& xml) {
    QMap<QString, QString> found;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = reader.name().toString();
        if (name == QLatin1String("release")) {
            found.insert(QStringLiteral("release"),
                         reader.attributes().value("version").toString());
        } else if (name == QLatin1String("launchable")) {
            const QString type = reader.attributes().value("type").toString();
            found.insert(QStringLiteral("launchable ") + type, reader.readElementText());
        } else if (name == QLatin1String("id") || name == QLatin1String("binary")) {
            found.insert(name, reader.readElementText());
        }
    }
    return found;
}

} // namespace

class Install : public QObject {
    Q_OBJECT

    QTemporaryDir prefix;

    QString installed(const QString& file) const { return prefix.filePath(file); }

private slots:
    void initTestCase() {
        QVERIFY(prefix.isValid());
        const Outcome o = run(QStringLiteral(PAPILOU_CMAKE),
                              {"--install", PAPILOU_BUILD_DIR, "--prefix", prefix.path()});
        QVERIFY2(o.ended && o.status == 0, o.err.constData());
    }

    void installsWhatItPromisesAndNothingElse() {
        QStringList promised = promisedFiles();
        promised.sort();
        QCOMPARE(filesUnder(prefix.path()), promised);
        QVERIFY(QFileInfo(installed("bin/papilou")).isExecutable());
    }

    // desktop-file-validate says its warnings and still succeeds: it must say
    // nothing at all.
    void theDesktopEntryIsValid() {
        const Outcome o = run("desktop-file-validate", {installed(desktopEntry)});
        QVERIFY2(o.ended && o.status == 0, (o.out + o.err).constData());
        QVERIFY2(o.out.isEmpty() && o.err.isEmpty(), (o.out + o.err).constData());
    }

    // The project has no homepage yet, and AppStream 1.0 warns of that (0.16
    // does not): that warning, and no other warning or error, is allowed,
    // whichever version validates. Its notes for information are not faults.
    void theMetainfoIsValid() {
        const Outcome o = run("appstreamcli", {"validate", "--no-net", installed(metainfo)});
        QVERIFY2(o.ended && !o.crashed, (o.out + o.err).constData());
        static const QRegularExpression issue(QStringLiteral("^([EW]): [^:]*:[^:]*: (\\S+)"),
                                              QRegularExpression::MultilineOption);
        QStringList faults;
        for (const QRegularExpressionMatch& m : issue.globalMatch(QString::fromUtf8(o.out)))
            if (m.captured(2) != QLatin1String("url-homepage-missing"))
                faults << m.captured(0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QVERIFY2(o.status == 0 || o.out.contains("url-homepage-missing"),
                 (o.out + o.err).constData());
    }

    // What the menu entry names is installed: the program it starts and its
    // icon at every size of the theme.
    void theMenuEntryNamesWhatIsInstalled() {
        const QString entry = readText(installed(desktopEntry));
        QVERIFY(!entry.isEmpty());
        const QString program = entryValue(entry, "Exec").section(QLatin1Char(' '), 0, 0);
        QVERIFY(QFileInfo(installed("bin/" + program)).isExecutable());
        const QString icon = entryValue(entry, "Icon");
        for (int size : {16, 32, 48}) {
            const QImage image(installed(
                QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(icon)));
            QCOMPARE(image.size(), QSize(size, size));
        }
        QVERIFY(QFile::exists(installed("share/icons/hicolor/scalable/apps/" + icon + ".svg")));
        QCOMPARE(entryValue(entry, "Terminal"), QString("false"));
        const QStringList categories = entryValue(entry, "Categories").split(';');
        QVERIFY(categories.contains("Education") && categories.contains("Biology"));
    }

    // The description for the software centres names the installed entry and
    // program, under its own id, at the program's version.
    void theMetainfoNamesWhatIsInstalled() {
        const QMap<QString, QString> m = metainfoElements(readText(installed(metainfo)));
        QCOMPARE(m.value("id") + ".metainfo.xml", QFileInfo(metainfo).fileName());
        QCOMPARE(m.value("launchable desktop-id"), QFileInfo(desktopEntry).fileName());
        const QString exec =
            entryValue(readText(installed(desktopEntry)), "Exec").section(QLatin1Char(' '), 0, 0);
        QCOMPARE(m.value("binary"), exec);
        QCOMPARE(m.value("release"), QString(PAPILOU_VERSION));
    }
};

QTEST_GUILESS_MAIN(Install)
#include "tst_install.moc"
