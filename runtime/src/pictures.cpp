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

std::shared_ptr<const QImage> Pictures::get(const char* resource) {
    std::weak_ptr<const QImage>& slot = decoded_[resource];
    if (auto shared = slot.lock())
        return shared;
    // A misspelt name would otherwise leave the box empty without a word.
    if (!QFile::exists(qs(resource)))
        throw error(ErrorCode::BadPicture,
                    QStringLiteral("Image introuvable : %1").arg(qs(resource)));
    auto picture = std::make_shared<const QImage>(readPicture(qs(resource)));
    if (picture->isNull())
        throw error(ErrorCode::BadPicture,
                    QStringLiteral("Image illisible : %1").arg(qs(resource)));
    slot = picture;
    return picture;
}

} // namespace runtime::detail
