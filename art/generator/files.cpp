// SPDX-License-Identifier: GPL-3.0-or-later
#include "files.h"

#include "qtencode.h"

namespace art {

std::vector<ArtFile> encodeFiles(const Pictures& p) {
    return {
        {"langue.bmp", encodeBmp(p.tongue)},         {"sucre.bmp", encodeBmp(p.sweet)},
        {"content.gif", encodeGif(p.happyFace)},     {"pascontent.gif", encodeGif(p.unhappyFace)},
        {"papilou.ico", encodeIco(p.icon)},          {"papilou-32.png", encodePng(p.icon.at(1))},
        {"papilou-16.png", encodePng(p.icon.at(2))}, {"papilou-48.png", encodePng(p.largeIcon)},
        {"papilou.svg", encodeSvg(p.icon.at(1))},
    };
}

} // namespace art
