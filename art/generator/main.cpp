// SPDX-License-Identifier: GPL-3.0-or-later
// Draws every picture of the program and writes them into the directory named
// on the command line: papilou_artgen OUTPUT_DIR
#include "faces.h"
#include "icon.h"
#include "menuicon.h"
#include "qtencode.h"
#include "silhouette.h"
#include "tip.h"
#include "tongue.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // The last bytes may only reach the disk, or fail to, on closing.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: papilou_artgen OUTPUT_DIR\n";
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir);
        const art::Silhouette silhouette;
        const art::Tip tip = art::yellowTip();
        const art::Image tongue = art::drawTongue(silhouette, tip);
        const art::Image sweet = art::drawSweet(tongue, silhouette, tip);
        writeFile(dir / "langue.bmp", art::encodeBmp(tongue));
        writeFile(dir / "sucre.bmp", art::encodeBmp(sweet));
        writeFile(dir / "content.gif", art::encodeGif(art::drawHappyFace()));
        writeFile(dir / "pascontent.gif", art::encodeGif(art::drawUnhappyFace()));
        const std::vector<art::IconImage> icon = art::drawIcon();
        writeFile(dir / "papilou.ico", art::encodeIco(icon));
        writeFile(dir / "papilou-32.png", art::encodePng(icon[1]));
        writeFile(dir / "papilou-16.png", art::encodePng(icon[2]));
        for (const int size : art::menuIconSizes) {
            const art::Grid<art::Rgba> menuIcon = art::drawMenuIcon(tongue, silhouette, size);
            writeFile(dir / ("papilou-menu-" + std::to_string(size) + ".png"),
                      art::encodeMenuPng(menuIcon));
            if (size == art::menuIconSizes.back())
                writeFile(dir / "papilou-menu.svg", art::encodeMenuSvg(menuIcon));
        }
    } catch (const std::exception& e) {
        std::cerr << "papilou_artgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
