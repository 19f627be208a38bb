/*
 * Builds a whole PNG in memory: the signature, then an IHDR, an IDAT and an IEND chunk, each
 * framed with its length and checksum. The image data is a zlib stream of stored blocks, so the
 * block lengths and the Adler-32 follow from the row arithmetic alone.
 */
#include "engine/PngWriter.h"

#include <cstdint>
#include <string>

namespace {

// Passing an earlier result as `crc` continues that checksum, since the inversion on entry undoes
// the one on return.
std::uint32_t crc32(const unsigned char* data, std::size_t n, std::uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>((v >> shift) & 0xff));
}

// The length counts the body alone while the CRC covers type and body, so `start` is taken after
// the length. `type` must hold at least four characters.
void chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& body) {
    put32(out, static_cast<std::uint32_t>(body.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<unsigned char> PngWriter::blankRgba(unsigned width, unsigned height) {
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

    std::vector<unsigned char> header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    chunk(png, "IHDR", header);

    // Each row: filter byte 0, then width x 4 zero bytes.
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(width) * 4;
    const std::size_t raw = rowBytes * height;
    std::vector<unsigned char> z = {0x78, 0x01};
    std::uint32_t adlerA = 1, adlerB = 0;
    std::size_t left = raw;
    do {
        // A stored block's length field has 16 bits: 70000 raw bytes become blocks of 65535 and
        // 4465.
        std::size_t n = left > 65535 ? 65535 : left;
        left -= n;
        z.push_back(left == 0 ? 1 : 0);
        z.push_back(static_cast<unsigned char>(n & 0xff));
        z.push_back(static_cast<unsigned char>(n >> 8));
        // The length is repeated as its one's complement, low byte first again.
        z.push_back(static_cast<unsigned char>(~n & 0xff));
        z.push_back(static_cast<unsigned char>((~n >> 8) & 0xff));
        z.insert(z.end(), n, 0);
    } while (left > 0);
    // Adler-32 of all-zero bytes: a stays 1, b grows by 1 per byte.
    adlerB = static_cast<std::uint32_t>(raw % 65521);
    put32(z, (adlerB << 16) | adlerA);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    return png;
}
