// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing built as the floating point of Debian's other release
// architectures would build it draws every committed file byte for byte: the
// pictures it hands over are encoded here, as the generator encodes its own.
#include "artbuilds.h"
#include "artfiles.h"
#include "files.h"
#include "picturebytes.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <map>

using namespace arttest;

namespace {

// The processor's features as the kernel names them, from /proc/cpuinfo.
QSet<QString> processorFeatures() {
    QFile f(QStringLiteral("/proc/cpuinfo"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("flags")) {
            const QStringList words =
                QString::fromLatin1(line.mid(line.indexOf(':') + 1)).split(' ', Qt::SkipEmptyParts);
            return {words.begin(), words.end()};
        }
    return {};
}

// How many of the bytes that both have differ.
qsizetype bytesApart(const QByteArray& a, const QByteArray& b) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        n += a[i] != b[i];
    return n;
}

} // namespace

class Architectures : public QObject {
    Q_OBJECT

    QTemporaryDir out;
    std::map<QString, std::vector<art::ArtFile>> drawn; // by build, once each

    // The files that the build's drawing makes, or a message why it made none.
    QString draw(const ArtBuild& build, std::vector<art::ArtFile>& files) {
        if (const auto it = drawn.find(build.name); it != drawn.end()) {
            files = it->second;
            return {};
        }
        const QString path = QDir(out.path()).filePath(build.name);
        QProcess driver;
        driver.start(QString::fromUtf8(build.driver), {path});
        if (!driver.waitForFinished(-1) || driver.exitStatus() != QProcess::NormalExit ||
            driver.exitCode() != 0)
            return QStringLiteral("the drawing built with %1 failed: %2")
                .arg(build.flags, QString::fromLocal8Bit(driver.readAllStandardError()));
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("the drawing built with %1 wrote nothing").arg(build.flags);
        const QByteArray bytes = f.readAll();
        try {
            files = art::encodeFiles(art::unpackPictures({bytes.begin(), bytes.end()}));
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        drawn[build.name] = files;
        return {};
    }

private slots:
    void initTestCase() { QVERIFY(out.isValid()); }

    // Every file the generator makes, from every build.
    void sameBytes_data() {
        QTest::addColumn<int>("build");
        QTest::addColumn<QString>("file");
        const std::vector<art::ArtFile> files = art::encodeFiles(art::drawPictures());
        for (int b = 0; b < static_cast<int>(std::size(artBuilds)); ++b)
            for (const art::ArtFile& f : files)
                QTest::addRow("%s %s", artBuilds[b].name, f.name.c_str())
                    << b << QString::fromStdString(f.name);
    }
    void sameBytes() {
        QFETCH(int, build);
        QFETCH(QString, file);
        const ArtBuild& b = artBuilds[build];
        if (!*b.driver)
            QSKIP(b.unbuilt);
        const QSet<QString> has = processorFeatures();
        for (const QString& feature :
             QString::fromLatin1(b.features).split(' ', Qt::SkipEmptyParts))
            if (!has.contains(feature))
                QSKIP(qPrintable(QStringLiteral("this processor has no %1, which the build "
                                                "with %2 needs")
                                     .arg(feature, b.flags)));
        std::vector<art::ArtFile> files;
        const QString failed = draw(b, files);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        const auto f = std::find_if(files.begin(), files.end(), [&](const art::ArtFile& a) {
            return a.name == file.toStdString();
        });
        QVERIFY2(f != files.end(), "the build does not make this file");
        const QByteArray made(reinterpret_cast<const char*>(f->bytes.data()),
                              static_cast<qsizetype>(f->bytes.size()));
        const QByteArray committed = readArt(file);
        QVERIFY2(made == committed,
                 qPrintable(QStringLiteral("%1 of the committed file's %2 bytes differ; the "
                                           "drawn one has %3")
                                .arg(bytesApart(made, committed))
                                .arg(committed.size())
                                .arg(made.size())));
    }
};

QTEST_GUILESS_MAIN(Architectures)
#include "tst_architectures.moc"
