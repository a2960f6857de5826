// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturebytes.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace art {

namespace {

// Turns the whole set of pictures into one flat run of bytes and reads it back. Writer appends to
// a vector that starts with this line of text; Reader checks the line, then moves a single
// position forward through its input. The format has no tags, so each put and the get function
// that matches it must handle the same fields in the same order, and so must packPictures and
// unpackPictures. Sizes and lengths are checked on reading, and bad ones end in
// std::runtime_error.
constexpr std::string_view magic = "papilou pictures 1\n";

class Writer {
public:
    void number(int v) {
        // Lowest byte first, whatever the machine's own byte order: 300 becomes 44, 1, 0, 0. Going
        // through unsigned lets negative numbers survive too, -1 becoming four bytes of 255.
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> shift));
    }
    void bytes(const std::vector<std::uint8_t>& b) {
        number(static_cast<int>(b.size()));
        out.insert(out.end(), b.begin(), b.end());
    }
    void colour(Rgb c) { out.insert(out.end(), {c.r, c.g, c.b}); }

    std::vector<std::uint8_t> out{magic.begin(), magic.end()};
};

class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& in) : in_(in) {
        // std::equal reads as many bytes as the magic has, so take must first make sure they are
        // there; shorter input throws from take.
        if (!std::equal(magic.begin(), magic.end(), take(magic.size())))
            throw std::runtime_error("not a file of drawn pictures");
    }
    int number() {
        const std::uint8_t* p = take(4);
        // The top byte is shifted as unsigned because 128 or more shifted by 24 does not fit an
        // int. The cast back restores negative numbers.
        return static_cast<int>(p[0] | p[1] << 8 | p[2] << 16 |
                                static_cast<std::uint32_t>(p[3]) << 24);
    }
    std::vector<std::uint8_t> bytes() {
        const int n = number();
        // Tested before the cast to size_t, which would turn -1 into a huge length.
        if (n < 0)
            throw std::runtime_error("drawn pictures: a negative length");
        const std::uint8_t* p = take(static_cast<std::size_t>(n));
        return {p, p + n};
    }
    Rgb colour() {
        const std::uint8_t* p = take(3);
        return {p[0], p[1], p[2]};
    }
    void end() const {
        if (at_ != in_.size())
            throw std::runtime_error("drawn pictures: bytes left over");
    }

private:
    const std::uint8_t* take(std::size_t n) {
        // Compares with what is left instead of adding n to at_, a sum that could wrap round for a
        // huge n. The subtraction cannot wrap, since at_ only grows after this test and so stays
        // within the input.
        if (in_.size() - at_ < n)
            throw std::runtime_error("drawn pictures: cut short");
        at_ += n;
        return in_.data() + at_ - n;
    }
    // Only a reference: the input must outlive the Reader, and the pointers from take lead
    // straight into it.
    const std::vector<std::uint8_t>& in_;
    std::size_t at_ = 0;
};

void put(Writer& w, const Image& img) {
    w.number(img.width());
    w.number(img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            w.colour(img.at(x, y));
}

Image getImage(Reader& r) {
    const int width = r.number(), height = r.number();
    // Checked before the image is allocated, so damaged bytes cannot ask for a giant one. Zero
    // passes and reads no pixels.
    if (width < 0 || height < 0 || width > 4096 || height > 4096)
        throw std::runtime_error("drawn pictures: an image of no sensible size");
    Image img(width, height, {});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            img.at(x, y) = r.colour();
    return img;
}

void put(Writer& w, const IndexedImage& img) {
    w.number(img.width);
    w.number(img.height);
    w.bytes(img.pixels);
    // The number of colours is not written: getIndexed fills the entries that a fresh IndexedImage
    // already has.
    for (Rgb c : img.palette)
        w.colour(c);
    w.number(img.transparentIndex);
    w.number(img.backgroundIndex);
}

IndexedImage getIndexed(Reader& r) {
    IndexedImage img;
    img.width = r.number();
    img.height = r.number();
    img.pixels = r.bytes();
    for (Rgb& c : img.palette)
        c = r.colour();
    img.transparentIndex = r.number();
    img.backgroundIndex = r.number();
    // Negative sizes are ruled out before the product is taken in size_t. A face of 3 by 2 must
    // bring exactly 6 pixel bytes.
    if (img.width < 0 || img.height < 0 ||
        img.pixels.size() != static_cast<std::size_t>(img.width) * img.height)
        throw std::runtime_error("drawn pictures: a face whose pixels do not fill it");
    return img;
}

void put(Writer& w, const IconImage& img) {
    w.number(img.size);
    w.number(img.bitsPerPixel);
    w.bytes(img.pixels);
    w.bytes(img.mask);
}

IconImage getIcon(Reader& r) {
    IconImage img{};
    img.size = r.number();
    img.bitsPerPixel = r.number();
    img.pixels = r.bytes();
    img.mask = r.bytes();
    // Pixels and mask both hold one byte per pixel here, so a size of 16 needs 256 bytes of each.
    if (img.size < 0 || img.pixels.size() != static_cast<std::size_t>(img.size) * img.size ||
        img.mask.size() != img.pixels.size())
        throw std::runtime_error("drawn pictures: an icon image whose pixels do not fill it");
    return img;
}

void put(Writer& w, const Grid<Rgba>& img) {
    w.number(img.width());
    w.number(img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Rgba c = img.at(x, y);
            w.colour({c.r, c.g, c.b});
            // The alpha goes out as a full four-byte number, making seven bytes a pixel; getRgba
            // checks its range before narrowing it again.
            w.number(c.a);
        }
}

Grid<Rgba> getRgba(Reader& r) {
    const int width = r.number(), height = r.number();
    if (width < 0 || height < 0 || width > 4096 || height > 4096)
        throw std::runtime_error("drawn pictures: a menu icon of no sensible size");
    Grid<Rgba> img(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb c = r.colour();
            const int a = r.number();
            if (a < 0 || a > 255)
                throw std::runtime_error("drawn pictures: an alpha out of range");
            img.at(x, y) = {c.r, c.g, c.b, static_cast<std::uint8_t>(a)};
        }
    return img;
}

} // namespace

std::vector<std::uint8_t> packPictures(const Pictures& p) {
    Writer w;
    put(w, p.tongue);
    put(w, p.sweet);
    put(w, p.happyFace);
    put(w, p.unhappyFace);
    w.number(static_cast<int>(p.icon.size()));
    for (const IconImage& img : p.icon)
        put(w, img);
    // Unlike the icon images, these go without a count: unpackPictures reads one for each entry of
    // menuIconSizes, so p.menuIcon must hold exactly that many.
    for (const Grid<Rgba>& img : p.menuIcon)
        put(w, img);
    // A member is not moved from implicitly on return, so without std::move the whole buffer would
    // be copied.
    return std::move(w.out);
}

Pictures unpackPictures(const std::vector<std::uint8_t>& bytes) {
    Reader r(bytes);
    Pictures p;
    p.tongue = getImage(r);
    p.sweet = getImage(r);
    p.happyFace = getIndexed(r);
    p.unhappyFace = getIndexed(r);
    const int icons = r.number();
    if (icons < 0 || icons > 16)
        throw std::runtime_error("drawn pictures: no sensible number of icon images");
    for (int i = 0; i < icons; ++i)
        p.icon.push_back(getIcon(r));
    for (std::size_t k = 0; k < menuIconSizes.size(); ++k)
        p.menuIcon.push_back(getRgba(r));
    // Has to follow the last picture: it throws if any input remains unread.
    r.end();
    return p;
}

} // namespace art
