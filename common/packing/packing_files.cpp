/*
 * Streams a file into a list entry of an open numbered file and back out again. An entry is the
 * list-entry length, a packed header holding the unpacked length and a CRC-32, then a body of
 * pieces packed one at a time. Writing patches the header after the last piece, because length and
 * checksum are known only then. Reading checks the header against the body size, decodes piece by
 * piece into the target and deletes the target on any failure. Skipping reads only the header.
 */
#include "common/packing/packing.h"
#include "common/files/crc32.h"
#include "common/internal/file_paths.h"
#include "common/internal/open_files.h"
#include "common/packing/packed_form.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>

namespace {

// The piece read at a time; decoded, one piece stands for at most 65 times
// its size.
constexpr qint64 kPiece = 256 << 10;

// A piece and its packed or unpacked form, kept from one file to the next
// so that a tree of many files costs no allocation per file (the GUI thread
// is the only caller).
struct Buffers {
    // Sized once to a full piece so that reads can fill it directly; `coded` starts empty and
    // keeps whatever capacity it has grown to.
    Bytes piece = Bytes(static_cast<size_t>(kPiece), '\0');
    Bytes coded;
};

Buffers& buffers()
{
    static Buffers kept;
    return kept;
}

bool writeAll(QIODevice& out, const Bytes& bytes)
{
    // A short write counts as a failure, the same as an error.
    return out.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// The header of the next entry, which must be able to hold its body.
bool readEntryHeader(QFileDevice& in, uint64_t& length, uint32_t& checksum, uint64_t& bodySize)
{
    uint64_t entry = 0;
    char header[kPackedHeaderSize];
    if (!readListEntryLength(in, entry) || entry < kPackedHeaderSize
        || in.read(header, kPackedHeaderSize) != static_cast<qint64>(kPackedHeaderSize)
        || !readPackedHeader(header, length, checksum))
        return false;
    // For example, an entry of 1000 bytes leaves 1000 - kPackedHeaderSize bytes of body; an entry
    // shorter than the header was already refused above.
    bodySize = entry - kPackedHeaderSize;
    return bodyCanHold(length, bodySize);
}

// Starts the writeback of what was just written, without waiting for it.
void startWriteback(QFile& out, qint64 from, qint64 size)
{
    // The flush moves Qt's buffered bytes into the descriptor first, so the range given covers
    // data the kernel actually holds; the result of the sync call is ignored.
    if (out.flush())
        ::sync_file_range(out.handle(), from, size, SYNC_FILE_RANGE_WRITE);
}

// The body into `out`, checked against the stated length and checksum.
PackedEntry decodeBody(QFileDevice& in, uint64_t bodySize, uint64_t length, uint32_t checksum, QFile& out,
                       const std::function<void(unsigned long long)>& unpacked)
{
    PackedBodyDecoder decoder(length);
    Bytes& piece = buffers().piece;
    Bytes& decoded = buffers().coded;
    uint32_t crc = 0;
    while (bodySize > 0) {
        // Reads no more than is left of the body, so decoding never runs into the next entry.
        const qint64 n = in.read(piece.data(), std::min<qint64>(kPiece, static_cast<qint64>(bodySize)));
        // Zero bytes read here means the body ends before its stated size.
        if (n <= 0)
            return PackedEntry::Damaged;
        bodySize -= static_cast<uint64_t>(n);
        decoded.clear();
        if (!decoder.feed(piece.data(), static_cast<size_t>(n), decoded))
            return PackedEntry::Damaged;
        crc = crc32(decoded.data(), decoded.size(), crc);
        // Taken before the write, so the writeback range is exactly the bytes of this piece.
        const qint64 at = out.pos();
        if (!writeAll(out, decoded))
            return PackedEntry::Unwritable;
        startWriteback(out, at, static_cast<qint64>(decoded.size()));
        if (unpacked)
            unpacked(decoded.size());
    }
    // Both checks are needed: every piece can decode correctly while the body still stops short of
    // the stated length.
    if (!decoder.complete() || crc != checksum)
        return PackedEntry::Damaged;
    return out.flush() ? PackedEntry::Unpacked : PackedEntry::Unwritable;
}

} // namespace

bool writePackedFile(int file, const Text& source)
{
    QFileDevice* out = openFileDevice(file, true);
    QFile in;
    if (!out || !openRegularFile(in, fileSystemPath(source), QIODevice::Unbuffered))
        return false;
    const qint64 start = beginListEntry(*out);
    const qint64 headerAt = out->pos();
    // A zero header keeps its place, and is overwritten with the real length and checksum once the
    // whole source has been read.
    if (start < 0 || !writeAll(*out, packedHeader(0, 0)))
        return false;
    Bytes& piece = buffers().piece;
    Bytes& body = buffers().coded;
    uint64_t length = 0;
    uint32_t crc = 0;
    for (;;) {
        const qint64 n = in.read(piece.data(), kPiece);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        length += static_cast<uint64_t>(n);
        crc = crc32(piece.data(), static_cast<size_t>(n), crc);
        body.clear();
        // Each piece is packed on its own, which lets the reader decode the body without holding
        // more than a piece at a time.
        appendPackedBody(body, piece.data(), static_cast<size_t>(n));
        if (!writeAll(*out, body))
            return false;
    }
    const qint64 end = out->pos();
    // Seeks back to overwrite the placeholder header, then returns to the end so that endListEntry
    // measures the whole entry.
    return out->seek(headerAt) && writeAll(*out, packedHeader(length, crc)) && out->seek(end)
        && endListEntry(*out, start);
}

PackedEntry readPackedFile(int file, const Text& target, const std::function<void(unsigned long long)>& unpacked)
{
    QFileDevice* in = openFileDevice(file, false);
    uint64_t length = 0, bodySize = 0;
    uint32_t checksum = 0;
    if (!in || !readEntryHeader(*in, length, checksum, bodySize))
        return PackedEntry::Damaged;
    QFile out(fileSystemPath(target));
    // A folder at the target path is refused before the open, which would otherwise truncate
    // nothing useful.
    if (QFileInfo(out).isDir() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return PackedEntry::Unwritable;
    const PackedEntry result = decodeBody(*in, bodySize, length, checksum, out, unpacked);
    // Deletes the partly written target, so a damaged entry leaves no file behind.
    if (result != PackedEntry::Unpacked)
        out.remove();
    return result;
}

bool skipPackedFile(int file, unsigned long long& length)
{
    QFileDevice* in = openFileDevice(file, false);
    uint64_t stated = 0, bodySize = 0;
    uint32_t checksum = 0;
    // Skips the body without decoding it; `length` changes only when the skip succeeds.
    if (!in || !readEntryHeader(*in, stated, checksum, bodySize)
        || !in->seek(in->pos() + static_cast<qint64>(bodySize)))
        return false;
    length = stated;
    return true;
}
