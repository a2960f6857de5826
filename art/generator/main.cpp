// SPDX-License-Identifier: GPL-3.0-or-later
// Draws every picture of the program and writes them into the directory named
// on the command line: papilou_artgen OUTPUT_DIR
#include "files.h"
#include "pictures.h"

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
        for (const art::ArtFile& f : art::encodeFiles(art::drawPictures()))
            writeFile(dir / f.name, f.bytes);
    } catch (const std::exception& e) {
        std::cerr << "papilou_artgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
