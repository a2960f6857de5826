// SPDX-License-Identifier: GPL-3.0-or-later
// What the install rules promise, under the prefix: the program, its menu
// entry, its menu icon at each size of the theme, its description for the
// software centres, its manual page in English and in French, its licence and
// the teacher's guide.
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QStringList>

namespace desktop {

inline const QString desktopEntry = QStringLiteral("share/applications/papilou.desktop");
inline const QString metainfo = QStringLiteral("share/metainfo/org.example.Papilou.metainfo.xml");

// The sizes of the menu icon in the theme, in pixels.
inline const QList<int> iconSizes{16, 22, 24, 32, 48, 64, 128, 256};

inline QStringList promisedFiles() {
    QStringList files{
        QStringLiteral("bin/papilou"),
        desktopEntry,
        QStringLiteral("share/doc/papilou/copyright"),
        QStringLiteral("share/doc/papilou/enseignant.md"),
        QStringLiteral("share/icons/hicolor/scalable/apps/papilou.svg"),
        QStringLiteral("share/man/fr/man1/papilou.1"),
        QStringLiteral("share/man/man1/papilou.1"),
        metainfo,
    };
    for (int size : iconSizes)
        files << QStringLiteral("share/icons/hicolor/%1x%1/apps/papilou.png").arg(size);
    return files;
}

// The files under a directory, as paths relative to it, sorted.
inline QStringList filesUnder(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The Debian package of this version built into the directory (its debug
// symbols aside), or an empty string unless there is exactly one.
inline QString packageFile(const QString& dir, const QString& version) {
    const QStringList debs = QDir(dir).entryList({QStringLiteral("papilou_%1_*.deb").arg(version)});
    return debs.size() == 1 ? QDir(dir).filePath(debs.front()) : QString();
}

// The value of a key of the desktop entry's main group, or a null string.
inline QString entryValue(const QString& entry, const QString& key) {
    bool inMain = false;
    for (const QString& line : entry.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inMain = line == QLatin1String("[Desktop Entry]");
        else if (inMain && line.section(QLatin1Char('='), 0, 0).trimmed() == key)
            return line.section(QLatin1Char('='), 1).trimmed();
    }
    return {};
}

} // namespace desktop
