// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the picture boxes, decoded once for all the windows that
// show them at the same time: a switch builds the next window while the last
// one still holds the same pictures. A picture goes with the last box that
// holds it.
#pragma once

#include <QImage>

#include <map>
#include <memory>
#include <string>

namespace runtime::detail {

// A picture of the resources, decoded as the format its name ends with
// says; a null image if it does not decode.
QImage readPicture(const QString& resource);

class Pictures {
public:
    // The picture of that resource; the picture error if there is no such
    // resource or it does not decode.
    std::shared_ptr<const QImage> get(const char* resource);

private:
    std::map<std::string, std::weak_ptr<const QImage>, std::less<>> decoded_;
};

} // namespace runtime::detail
