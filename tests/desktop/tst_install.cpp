// SPDX-License-Identifier: GPL-3.0-or-later
// The install rules on a prefix of the test's own: the files they promise and
// no others, each where the desktop looks for it and naming the others
// rightly, both validators of the desktop world content with them, and the
// menu entry and the description in English with their French translations.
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

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString readText(const QString& path) {
    return QString::fromUtf8(readBytes(path));
}

// The text of each element of the metainfo, by name, with the type attribute
// of a launchable and an icon and the version of a release.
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
        } else if (name == QLatin1String("launchable") || name == QLatin1String("icon")) {
            const QString type = reader.attributes().value("type").toString();
            found.insert(name + ' ' + type, reader.readElementText());
        } else if (name == QLatin1String("id") || name == QLatin1String("binary")) {
            found.insert(name, reader.readElementText());
        }
    }
    return found;
}

// The texts of the elements at a path ("component/summary"), by language:
// "" for the untranslated source text, "fr" for the French one.
QMap<QString, QStringList> textsAt(const QString& xml, const QString& path) {
    QMap<QString, QStringList> texts;
    QStringList at;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            at.removeLast();
        } else if (token == QXmlStreamReader::StartElement) {
            at << reader.name().toString();
            if (at.join('/') == path) {
                const QString lang = reader.attributes().value("xml:lang").toString();
                texts[lang] << reader.readElementText().simplified();
                at.removeLast();
            }
        }
    }
    return texts;
}

// Each attribute of the content rating, by id, with its value.
QMap<QString, QString> contentRating(const QString& xml) {
    QMap<QString, QString> rating;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement ||
            reader.name() != QLatin1String("content_attribute"))
            continue;
        const QString id = reader.attributes().value("id").toString();
        rating.insert(id, rating.contains(id) ? QStringLiteral("twice") : reader.readElementText());
    }
    return rating;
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

    void theMenuEntryIsValid() {
        const Outcome o = run("desktop-file-validate", {installed(desktopEntry)});
        // It says its warnings and still succeeds.
        QVERIFY2(o.ended && o.status == 0 && o.out.isEmpty() && o.err.isEmpty(),
                 (o.out + o.err).constData());
    }

    // appstreamcli says "W: org.example.Papilou:~: url-homepage-missing": the
    // project has no https address yet, and a made-up one would send the
    // software centre's users nowhere. AppStream before 1.0 does not know
    // the developer element that 1.0 asks for instead of developer_name, and
    // says so; a later validator, or any other message, fails the test.
    void theDescriptionIsValid() {
        const Outcome o = run("appstreamcli", {"validate", "--no-net", installed(metainfo)});
        QVERIFY2(o.ended && !o.crashed, o.err.constData());
        const QByteArray version = run("appstreamcli", {"--version"}).out;
        const bool before1 = version.contains("version: 0.");
        QStringList unexpected;
        const QRegularExpression message("^[EWIP]: [^:]+:[^:]*: (.*)$");
        for (const QString& line : QString::fromUtf8(o.out + o.err).split('\n')) {
            const QRegularExpressionMatch m = message.match(line);
            if (!m.hasMatch())
                continue;
            const QString said = m.captured(1).trimmed();
            if (said == QLatin1String("url-homepage-missing") ||
                (before1 && said == QLatin1String("unknown-tag developer")))
                continue;
            unexpected << line;
        }
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join('\n')));
        // AppStream 1.0 fails the file for that warning, and for nothing else.
        QVERIFY2(o.status == 0 || o.out.contains("url-homepage-missing"),
                 (o.out + o.err).constData());
    }

    // What the menu entry names is installed: the program it starts and its
    // icon, the tongue, at every size of the theme and scalable, as the art
    // generator drew it.
    void theMenuEntryNamesWhatIsInstalled() {
        const QString entry = readText(installed(desktopEntry));
        QVERIFY(!entry.isEmpty());
        const QString program = entryValue(entry, "Exec").section(QLatin1Char(' '), 0, 0);
        QVERIFY(QFileInfo(installed("bin/" + program)).isExecutable());
        const QString icon = entryValue(entry, "Icon");
        for (int size : iconSizes) {
            const QString file = installed(
                QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(icon));
            const QImage image(file);
            QCOMPARE(image.size(), QSize(size, size));
            QVERIFY(image.hasAlphaChannel());
            QCOMPARE(readBytes(file),
                     readBytes(QStringLiteral(PAPILOU_ART_DIR "/papilou-menu-%1.png").arg(size)));
        }
        QCOMPARE(readBytes(installed("share/icons/hicolor/scalable/apps/" + icon + ".svg")),
                 readBytes(PAPILOU_ART_DIR "/papilou-menu.svg"));
        QCOMPARE(entryValue(entry, "Terminal"), QString("false"));
        const QStringList categories = entryValue(entry, "Categories").split(';');
        QVERIFY(categories.contains("Education") && categories.contains("Biology"));
    }

    // The entry's one action starts the same program read aloud, named in
    // English and in French.
    void theMenuEntryHasTheVoiceAction() {
        const QString entry = readText(installed(desktopEntry));
        QCOMPARE(entryValue(entry, "Actions"), QString("voix;"));
        const QString action = entry.section("[Desktop Action voix]\n", 1);
        QVERIFY(!action.isEmpty());
        const auto value = [&](const QString& key) {
            return entryValue("[Desktop Entry]\n" + action, key);
        };
        QCOMPARE(value("Exec"), entryValue(entry, "Exec") + " --voix");
        QCOMPARE(value("Name"), QString("Papilou, read aloud"));
        QCOMPARE(value("Name[fr]"), QString::fromUtf8("Papilou, lu à voix haute"));
    }

    // The description for the software centres names the installed entry,
    // program and icon, under its own id, at the program's version, in the
    // menu entry's categories.
    void theMetainfoNamesWhatIsInstalled() {
        const QMap<QString, QString> m = metainfoElements(readText(installed(metainfo)));
        QCOMPARE(m.value("id") + ".metainfo.xml", QFileInfo(metainfo).fileName());
        QCOMPARE(m.value("launchable desktop-id"), QFileInfo(desktopEntry).fileName());
        const QString exec =
            entryValue(readText(installed(desktopEntry)), "Exec").section(QLatin1Char(' '), 0, 0);
        QCOMPARE(m.value("binary"), exec);
        // The software centre shows the menu entry's icon, from the theme, and
        // files it where the menu does.
        const QString entry = readText(installed(desktopEntry));
        QCOMPARE(m.value("icon stock"), entryValue(entry, "Icon"));
        QCOMPARE(textsAt(readText(installed(metainfo)), "component/categories/category").value(""),
                 entryValue(entry, "Categories").split(';', Qt::SkipEmptyParts));
        QCOMPARE(m.value("release"), QString(PAPILOU_VERSION));
    }

    // A software centre shows the untranslated text to whoever reads English,
    // the French one to whoever reads French; the name stays Papilou in both.
    void theMenuEntryIsInEnglishAndFrench_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("name") << "Name";
        QTest::newRow("generic name") << "GenericName";
        QTest::newRow("comment") << "Comment";
        QTest::newRow("keywords") << "Keywords";
    }
    void theMenuEntryIsInEnglishAndFrench() {
        QFETCH(QString, key);
        const QString entry = readText(installed(desktopEntry));
        const QString english = entryValue(entry, key);
        const QString french = entryValue(entry, key + "[fr]");
        QVERIFY2(!english.isEmpty() && !french.isEmpty(), qPrintable(key));
        if (key == QLatin1String("Name"))
            QCOMPARE(french, english);
        else
            QVERIFY2(french != english, qPrintable(french));
    }

    void theDescriptionIsInEnglishAndFrench_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("name") << "component/name";
        QTest::newRow("summary") << "component/summary";
        QTest::newRow("description") << "component/description/p";
        QTest::newRow("keywords") << "component/keywords/keyword";
        QTest::newRow("developer") << "component/developer/name";
        QTest::newRow("release") << "component/releases/release/description/p";
    }
    void theDescriptionIsInEnglishAndFrench() {
        QFETCH(QString, path);
        const QMap<QString, QStringList> texts = textsAt(readText(installed(metainfo)), path);
        QCOMPARE(texts.keys(), (QList<QString>{"", "fr"}));
        const QStringList english = texts.value(""), french = texts.value("fr");
        QVERIFY(!english.isEmpty());
        QCOMPARE(french.size(), english.size());
        if (path == QLatin1String("component/name"))
            QCOMPARE(french, QStringList{"Papilou"});
        else
            for (qsizetype i = 0; i < english.size(); ++i)
                QVERIFY2(french[i] != english[i], qPrintable(french[i]));
    }

    // The program speaks French, says who makes it, and is suitable for every
    // age: each attribute of the content rating is there, once, and "none".
    void theDescriptionSaysWhatSoftwareCentresShow() {
        const QString xml = readText(installed(metainfo));
        QCOMPARE(textsAt(xml, "component/languages/lang").value(""), QStringList{"fr"});
        QXmlStreamReader reader(xml);
        QString developerId, ratingType;
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (reader.name() == QLatin1String("developer"))
                developerId = reader.attributes().value("id").toString();
            else if (reader.name() == QLatin1String("content_rating"))
                ratingType = reader.attributes().value("type").toString();
        }
        QVERIFY(!developerId.isEmpty());
        QCOMPARE(ratingType, QString("oars-1.1"));
        const QStringList oars = {"violence-cartoon",   "violence-fantasy",
                                  "violence-realistic", "violence-bloodshed",
                                  "violence-sexual",    "violence-desecration",
                                  "violence-slavery",   "violence-worship",
                                  "drugs-alcohol",      "drugs-narcotics",
                                  "drugs-tobacco",      "sex-nudity",
                                  "sex-themes",         "sex-homosexuality",
                                  "sex-prostitution",   "sex-adultery",
                                  "sex-appearance",     "language-profanity",
                                  "language-humor",     "language-discrimination",
                                  "social-chat",        "social-info",
                                  "social-audio",       "social-location",
                                  "social-contacts",    "money-purchasing",
                                  "money-gambling"};
        QMap<QString, QString> nothing;
        for (const QString& id : oars)
            nothing.insert(id, QStringLiteral("none"));
        QCOMPARE(contentRating(xml), nothing);
    }
};

QTEST_GUILESS_MAIN(Install)
#include "tst_install.moc"
