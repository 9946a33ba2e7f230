/*
 * Packs bytes into a block of an optional tag byte, the original length in four little-endian
 * bytes and a zlib stream, and unpacks such blocks. Expanding needs the same tag as compressing,
 * because its presence shifts what follows. The outputs are written only on success.
 */
#include "tesk/tools/memory.h"

#include "tools/errors/report.h"
#include "tools/memory/block.h"
#include "tools/result.h"

#include <boost/endian/conversion.hpp>
#include <span>
#include <zlib.h>

using namespace tesk;

namespace {

constexpr std::size_t kMaxLength = 0x1000'0000;
constexpr std::size_t kLengthSize = 4;

using Bytes = std::span<const Bytef>;

int compressBlock(char tag, Bytes data, void** out, int* outLength)
{
    if (data.size() > kMaxLength) return kFailure;

    const auto length = static_cast<std::uint32_t>(data.size());
    // With a tag the header is 5 bytes: the tag at 0, the length at 1 to 4, the stream from 5.
    // Without one the stream starts at 4.
    const int headerSize = (tag ? 1 : 0) + static_cast<int>(kLengthSize);
    // The bound covers the worst case, so incompressible data fits too; `compress2` then replaces
    // it with the real size.
    uLongf streamSize = compressBound(length);
    Block<Bytef> block = allocate<Bytef>(headerSize + streamSize);
    if (!block) return kFailure;

    Bytef* const stream = &block[headerSize];
    if (tag) block[0] = tag;
    boost::endian::store_little_u32(stream - kLengthSize, length);
    if (compress2(stream, &streamSize, data.data(), length, Z_DEFAULT_COMPRESSION) != Z_OK) return kFailure;

    const int size = headerSize + static_cast<int>(streamSize);
    void* shrunk = block.release();
    if (YkMemResize(size, &shrunk) != kOk) {
        // A failed resize leaves the old block allocated, and nobody else holds it by now.
        YkMemFree(&shrunk);
        return kFailure;
    }
    *out = shrunk;
    *outLength = size;
    return kOk;
}

int expandBlock(char tag, Bytes block, void** out, int* outLength)
{
    if (tag) {
        // There is a first byte to read, since `YkMemCompress` turns away lengths below 1.
        if (block[0] != static_cast<Bytef>(tag)) return failWith(ToolsAlert::WrongCompressionTag);
        block = block.subspan(1);
    }
    if (block.size() <= kLengthSize) return kFailure;

    // A damaged length must not look like a shortage of memory, which would cost the reserve.
    uLongf length = boost::endian::load_little_u32(block.data());
    if (length > kMaxLength) return kFailure;

    Block<Bytef> data = allocate<Bytef>(length);
    const Bytes stream = block.subspan(kLengthSize);
    // `length` goes in as the room available and comes back as the bytes produced. A stream that
    // needs more room fails.
    if (!data || uncompress(data.get(), &length, stream.data(), static_cast<uLong>(stream.size())) != Z_OK)
        return kFailure;

    *out = data.release();
    *outLength = static_cast<int>(length);
    return kOk;
}

} // namespace

int YkMemCompress(int compress, char tag, const void* in, int length, void** out, int* outLength)
{
    if (!in || length < 1) return kFailure;
    const Bytes bytes(static_cast<const Bytef*>(in), length);
    return compress ? compressBlock(tag, bytes, out, outLength) : expandBlock(tag, bytes, out, outLength);
}
