// SPDX-License-Identifier: GPL-3.0-or-later
#include "files.h"

#include "qtencode.h"

#include <string>

namespace art {

// Encodes each drawn picture into the bytes of its named file and returns the list in a fixed
// order, writing nothing to disk itself.
std::vector<ArtFile> encodeFiles(const Pictures& p) {
    // Indices 1 and 2 follow drawIcon's order, the 16-colour images of 32 and 16 pixels; index 0,
    // in two colours, goes only into the .ico.
    std::vector<ArtFile> files = {
        {"langue.bmp", encodeBmp(p.tongue)},         {"sucre.bmp", encodeBmp(p.sweet)},
        {"content.gif", encodeGif(p.happyFace)},     {"pascontent.gif", encodeGif(p.unhappyFace)},
        {"papilou.ico", encodeIco(p.icon)},          {"papilou-32.png", encodePng(p.icon.at(1))},
        {"papilou-16.png", encodePng(p.icon.at(2))},
    };
    // Sizes pair with pictures by position, and at() throws if there are more pictures than sizes.
    for (std::size_t k = 0; k < p.menuIcon.size(); ++k)
        files.push_back({"papilou-menu-" + std::to_string(menuIconSizes.at(k)) + ".png",
                         encodeMenuPng(p.menuIcon[k])});
    // The SVG comes from the last menu picture, so menuIcon must not be empty here.
    files.push_back({"papilou-menu.svg", encodeMenuSvg(p.menuIcon.back())});
    return files;
}

} // namespace art
