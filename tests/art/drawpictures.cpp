// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing alone, as art_architectures builds it with another processor's
// floating point: writes every picture, not yet encoded, into the file named
// on the command line.
#include "picturebytes.h"
#include "pictures.h"

#include <exception>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_FILE\n";
        return 2;
    }
    try {
        const std::vector<std::uint8_t> bytes = art::packPictures(art::drawPictures());
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::cerr << argv[0] << ": cannot write " << argv[1] << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
