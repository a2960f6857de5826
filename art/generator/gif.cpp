// SPDX-License-Identifier: GPL-3.0-or-later
#include "gif.h"

#include <gif_lib.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace art {

namespace {

int appendBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

void check(int status, const char* what) {
    if (status != GIF_OK)
        throw std::runtime_error(std::string("giflib: ") + what);
}

struct CloseGif {
    void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
};
struct FreeMap {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

} // namespace

std::vector<std::uint8_t> encodeGif(const IndexedImage& img) {
    std::vector<std::uint8_t> out;
    int error = 0;
    std::unique_ptr<GifFileType, CloseGif> gif(EGifOpen(&out, appendBytes, &error));
    if (!gif)
        throw std::runtime_error("giflib: cannot open the encoder");
    EGifSetGifVersion(gif.get(), true);

    std::array<GifColorType, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = {img.palette[i].r, img.palette[i].g, img.palette[i].b};
    std::unique_ptr<ColorMapObject, FreeMap> map(GifMakeMapObject(256, colours.data()));
    if (!map)
        throw std::runtime_error("giflib: cannot make the colour table");
    check(EGifPutScreenDesc(gif.get(), img.width, img.height, 8, img.backgroundIndex, map.get()),
          "screen descriptor");

    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.UserInputFlag = false;
    gcb.DelayTime = 0;
    gcb.TransparentColor = img.transparentIndex;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&gcb, extension);
    check(EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension),
          "graphic control extension");

    check(EGifPutImageDesc(gif.get(), 0, 0, img.width, img.height, false, nullptr),
          "image descriptor");
    std::vector<GifPixelType> row(static_cast<std::size_t>(img.width));
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x)
            row[static_cast<std::size_t>(x)] =
                img.pixels[static_cast<std::size_t>(y * img.width + x)];
        check(EGifPutLine(gif.get(), row.data(), img.width), "image row");
    }
    if (EGifCloseFile(gif.release(), &error) != GIF_OK)
        throw std::runtime_error("giflib: cannot finish the file");
    return out;
}

} // namespace art
