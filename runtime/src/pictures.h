// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the picture boxes, decoded once for all the windows that
// show them at the same time: a switch builds the next window while the last
// one still holds the same pictures. A picture that no box holds any more is
// let go at the next load.
#pragma once

#include <QImage>

#include <map>
#include <string>

namespace runtime::detail {

// A picture of the resources, decoded as the format its name ends with
// says; a null image if it does not decode.
QImage readPicture(const QString& resource);

class Pictures {
public:
    // The picture of that resource, sharing its pixels with the boxes that
    // show it already; the picture error if there is no such resource or it
    // does not decode.
    QImage get(const char* resource);

private:
    std::map<std::string, QImage, std::less<>> decoded_;
};

} // namespace runtime::detail
