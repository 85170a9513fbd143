// The packed form: unpack of pack gives back the input, a refused packed
// value leaves the output as it was, and the body decoded in pieces gives
// what it gives whole.
#include "common/packing/packed_form.h"
#include "common/packing/packing.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Bytes input(reinterpret_cast<const char*>(data), size);

    Bytes back;
    FUZZ_CHECK(unpackBytes(packBytes(input), back) && back == input);

    const Bytes untouched = "as it was";
    Bytes original = untouched;
    if (!unpackBytes(input, original)) {
        FUZZ_CHECK(original == untouched);
        return 0;
    }
    FUZZ_CHECK(unpackBytes(packBytes(original), back) && back == original);

    // The same body fed in pieces whose sizes the input's own bytes give.
    uint64_t length = 0;
    uint32_t checksum = 0;
    FUZZ_CHECK(readPackedHeader(input.data(), length, checksum) && length == original.size());
    PackedBodyDecoder decoder(length);
    Bytes pieces;
    for (size_t at = kPackedHeaderSize; at < input.size();) {
        const size_t piece = std::min<size_t>(1 + static_cast<uint8_t>(input[at]) % 7, input.size() - at);
        FUZZ_CHECK(decoder.feed(input.data() + at, piece, pieces));
        at += piece;
    }
    FUZZ_CHECK(decoder.complete() && pieces == original);
    return 0;
}
