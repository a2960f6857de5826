// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include "text.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace runtime::detail {

QImage readPicture(const QString& resource) {
    // Told the format, Qt asks only the plugin of that format, if any: to
    // guess it, it would load every image plugin it has (some 3 ms at start).
    QImageReader reader(resource, QFileInfo(resource).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage Pictures::get(const char* resource) {
    // Held by the cache alone, a picture is shown by no box any more.
    std::erase_if(decoded_, [](const auto& entry) { return entry.second.isDetached(); });
    if (auto it = decoded_.find(resource); it != decoded_.end())
        return it->second;
    // A misspelt name would otherwise leave the box empty without a word.
    if (!QFile::exists(qs(resource)))
        throw error(ErrorCode::BadPicture,
                    QStringLiteral("Image introuvable : %1").arg(qs(resource)));
    QImage picture = readPicture(qs(resource));
    if (picture.isNull())
        throw error(ErrorCode::BadPicture,
                    QStringLiteral("Image illisible : %1").arg(qs(resource)));
    decoded_.emplace(resource, picture);
    return picture;
}

} // namespace runtime::detail
