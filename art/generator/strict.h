// SPDX-License-Identifier: GPL-3.0-or-later
// Double arithmetic that comes out the same on every processor.
//
// The committed pictures were first drawn in an amd64 build's doubles, where
// every +, -, *, / and square root is rounded to the nearest double (IEEE 754
// binary64, ties to even). Some of the drawing's values land exactly on a
// threshold in exact arithmetic (a dither step, a row of a polygon, half a
// pixel), and there that last rounding decided the pixel. Another build rounds
// otherwise: GCC fuses a multiplication and an addition into one rounding on
// arm64, ppc64el, s390x and riscv64 (and on x86-64 with FMA), and i386
// computes in x87's 80 bits and rounds again, its constants too. So the values
// that can fall on a threshold are computed as a Strict: the same operations
// in the same order, each rounded as IEEE 754 says, done in integers, which no
// compiler fuses or widens.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace art {

class Strict {
public:
    constexpr Strict() = default;
    constexpr Strict(int v) : v_(v) {} // every int is a double exactly
    // A double computed by an exact operation (floor, fmod, abs), taken as it is.
    constexpr explicit Strict(double v) : v_(v) {}
    // A double computed otherwise would bring the processor's rounding in.
    template <typename T> Strict(T) = delete;

    constexpr double value() const { return v_; }

    friend constexpr Strict operator+(Strict a, Strict b) { return Strict(add(a.v_, b.v_)); }
    friend constexpr Strict operator-(Strict a, Strict b) { return Strict(add(a.v_, -b.v_)); }
    friend constexpr Strict operator*(Strict a, Strict b) { return Strict(multiply(a.v_, b.v_)); }
    friend constexpr Strict operator/(Strict a, Strict b) { return Strict(divide(a.v_, b.v_)); }
    constexpr Strict operator-() const { return Strict(-v_); }
    friend constexpr Strict abs(Strict a) {
        return Strict(
            std::bit_cast<double>(std::bit_cast<std::uint64_t>(a.v_) & ~(std::uint64_t{1} << 63)));
    }
    friend constexpr Strict sqrt(Strict a) { return Strict(squareRoot(a.v_)); }

    // Comparing two doubles rounds nothing.
    friend constexpr bool operator==(Strict a, Strict b) { return a.v_ == b.v_; }
    friend constexpr std::partial_ordering operator<=>(Strict a, Strict b) { return a.v_ <=> b.v_; }

private:
    // A finite double as (-1)^negative * mantissa * 2^exponent, the mantissa
    // below 2^53 and, but for zero, at least 2^52.
    struct Parts {
        bool negative;
        std::uint64_t mantissa;
        int exponent;
    };

    static constexpr std::uint64_t hidden = std::uint64_t{1} << 52;

    static constexpr Parts unpack(double d) {
        const auto bits = std::bit_cast<std::uint64_t>(d);
        const int biased = static_cast<int>((bits >> 52) & 0x7FF);
        Parts p{(bits >> 63) != 0, bits & (hidden - 1), biased - 1075};
        if (biased == 0x7FF)
            throw std::domain_error("strict arithmetic: not a finite number");
        if (biased != 0) {
            p.mantissa |= hidden;
        } else if (p.mantissa != 0) {
            for (p.exponent = -1074; p.mantissa < hidden; --p.exponent)
                p.mantissa <<= 1;
        }
        return p;
    }

    // The double nearest (-1)^negative * m * 2^exponent, ties to even. The
    // lowest bit of m may stand for a remainder below it (a "sticky" bit):
    // every caller keeps at least two bits below those that remain.
    static constexpr double pack(bool negative, std::uint64_t m, int exponent) {
        if (m == 0)
            return negative ? -0.0 : 0.0;
        const int width = std::bit_width(m);
        if (width > 53) {
            const int shift = width - 53;
            const std::uint64_t rest = m & ((std::uint64_t{1} << shift) - 1);
            const std::uint64_t half = std::uint64_t{1} << (shift - 1);
            m >>= shift;
            exponent += shift;
            if (rest > half || (rest == half && (m & 1))) {
                ++m;
                if (m == 2 * hidden) {
                    m = hidden;
                    ++exponent;
                }
            }
        } else {
            m <<= 53 - width;
            exponent -= 53 - width;
        }
        const int biased = exponent + 1075;
        if (biased <= 0 || biased >= 0x7FF)
            throw std::range_error("strict arithmetic: beyond the normal doubles");
        return std::bit_cast<double>(std::uint64_t{negative} << 63 |
                                     static_cast<std::uint64_t>(biased) << 52 | (m & (hidden - 1)));
    }

    // m shifted right by n, any bit shifted out kept as the lowest one.
    static constexpr std::uint64_t shiftRightSticky(std::uint64_t m, int n) {
        if (n <= 0)
            return m;
        if (n >= 64)
            return m != 0;
        return (m >> n) | ((m & ((std::uint64_t{1} << n) - 1)) != 0);
    }

    static constexpr double add(double a, double b) {
        Parts x = unpack(a), y = unpack(b);
        if (y.mantissa == 0)
            return x.mantissa == 0 ? (x.negative && y.negative ? -0.0 : 0.0) : a;
        if (x.mantissa == 0)
            return b;
        // Ten spare bits below each, then the smaller brought to the larger's scale.
        x.mantissa <<= 10;
        y.mantissa <<= 10;
        if (x.exponent < y.exponent)
            std::swap(x, y);
        y.mantissa = shiftRightSticky(y.mantissa, x.exponent - y.exponent);
        if (x.negative == y.negative)
            return pack(x.negative, x.mantissa + y.mantissa, x.exponent - 10);
        if (x.mantissa == y.mantissa)
            return 0.0;
        if (x.mantissa > y.mantissa)
            return pack(x.negative, x.mantissa - y.mantissa, x.exponent - 10);
        return pack(y.negative, y.mantissa - x.mantissa, x.exponent - 10);
    }

    static constexpr double multiply(double a, double b) {
        const Parts x = unpack(a), y = unpack(b);
        const bool negative = x.negative != y.negative;
        if (x.mantissa == 0 || y.mantissa == 0)
            return negative ? -0.0 : 0.0;
        // The 106-bit product from 32-bit halves, as high and low 64 bits.
        const std::uint64_t low32 = 0xFFFFFFFF;
        const std::uint64_t x0 = x.mantissa & low32, x1 = x.mantissa >> 32;
        const std::uint64_t y0 = y.mantissa & low32, y1 = y.mantissa >> 32;
        const std::uint64_t p00 = x0 * y0, p01 = x0 * y1, p10 = x1 * y0, p11 = x1 * y1;
        const std::uint64_t middle = (p00 >> 32) + (p01 & low32) + (p10 & low32);
        const std::uint64_t lo = (p00 & low32) | (middle << 32);
        const std::uint64_t hi = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
        // Its top 64 bits, the rest kept as a sticky bit.
        const int shift = std::bit_width(hi);
        const std::uint64_t top =
            shift == 0 ? lo : (hi << (64 - shift)) | shiftRightSticky(lo, shift);
        return pack(negative, top, x.exponent + y.exponent + shift);
    }

    static constexpr double divide(double a, double b) {
        const Parts x = unpack(a), y = unpack(b);
        if (y.mantissa == 0)
            throw std::domain_error("strict arithmetic: division by zero");
        const bool negative = x.negative != y.negative;
        if (x.mantissa == 0)
            return negative ? -0.0 : 0.0;
        // 63 bits of the quotient, long hand, then the remainder as a sticky bit.
        std::uint64_t q = 0, r = x.mantissa;
        for (int i = 0; i < 63; ++i) {
            q <<= 1;
            if (r >= y.mantissa) {
                r -= y.mantissa;
                q |= 1;
            }
            r <<= 1;
        }
        return pack(negative, q | (r != 0), x.exponent - y.exponent - 62);
    }

    static constexpr double squareRoot(double a) {
        Parts x = unpack(a);
        if (x.mantissa == 0)
            return a;
        if (x.negative)
            throw std::domain_error("strict arithmetic: square root of a negative number");
        if (x.exponent & 1) {
            x.mantissa <<= 1;
            --x.exponent;
        }
        // The integer square root of mantissa * 2^58 (below 2^112, in two
        // words), two bits at a time from the top: 56 bits and a remainder.
        const std::uint64_t hi = x.mantissa >> 6, lo = x.mantissa << 58;
        std::uint64_t root = 0, rest = 0;
        for (int bit = 110; bit >= 0; bit -= 2) {
            const std::uint64_t word = bit >= 64 ? hi >> (bit - 64) : lo >> bit;
            rest = (rest << 2) | (word & 3);
            const std::uint64_t trial = (root << 2) | 1;
            root <<= 1;
            if (rest >= trial) {
                rest -= trial;
                root |= 1;
            }
        }
        return pack(false, root | (rest != 0), x.exponent / 2 - 29);
    }

    double v_ = 0;
};

// A decimal constant as the double nearest to it (0.15_sd), which an x87
// build that reads constants in 80 bits would round twice.
consteval Strict operator""_sd(const char* digits) {
    std::int64_t whole = 0, scale = 1;
    bool fraction = false;
    for (const char* c = digits; *c; ++c) {
        if (*c == '.' && !fraction) {
            fraction = true;
            continue;
        }
        if (*c < '0' || *c > '9' || whole >= (std::int64_t{1} << 49) / 10)
            throw std::invalid_argument("a strict constant is a short decimal");
        whole = whole * 10 + (*c - '0');
        if (fraction)
            scale *= 10;
    }
    // Both below 2^53, so both doubles exactly.
    return Strict(static_cast<double>(whole)) / Strict(static_cast<double>(scale));
}

} // namespace art
