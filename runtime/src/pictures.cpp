#include "pictures.h"

#include "text.h"

#include <QFile>

namespace runtime::detail {

std::shared_ptr<const QImage> Pictures::get(const char* resource) {
    std::weak_ptr<const QImage>& slot = decoded_[resource];
    if (auto shared = slot.lock())
        return shared;
    // A misspelt name would otherwise leave the box empty without a word.
    if (!QFile::exists(qs(resource)))
        throw error(ErrorCode::BadPicture,
                    QStringLiteral("Image introuvable : %1").arg(qs(resource)));
    auto picture = std::make_shared<const QImage>(qs(resource));
    if (picture->isNull())
        throw error(ErrorCode::BadPicture,
                    QStringLiteral("Image illisible : %1").arg(qs(resource)));
    slot = picture;
    return picture;
}

} // namespace runtime::detail
