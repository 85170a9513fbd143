/*
 * Keeps numbered open files in a map from number to device and mode, and reads and writes
 * length-prefixed values on them. openFile opens a device and files it under the lowest unused
 * number; every other call looks the device up again by number, and most also by mode, so a read
 * call on a file opened for writing finds nothing and fails. Text and lists are written as a tag
 * byte and four-byte little-endian lengths, and ValueReader reads them back, seeking to where it
 * started when a read fails unless it streams. commitFile flushes, commits a FileReplace file and
 * then drops the entry, while closeFile only drops it.
 */
#include "common/files/files.h"
#include "common/internal/file_paths.h"
#include "common/internal/open_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdint>
#include <map>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One entry of openFiles: the device it owns and the FileMode it was opened with; erasing the
// entry destroys the device, which closes it.
struct OpenFile {
    std::unique_ptr<QFileDevice> file;
    int mode = 0;
};

// Keys start at 1, since freeNumber never gives 0, so number 0 misses every lookup and each call
// with it fails.
std::map<int, OpenFile> openFiles;

// The device only when it was opened in exactly `mode`; writingFile accepts either writing mode by
// trying FileWrite and then FileReplace.
QFileDevice* fileFor(int number, int mode)
{
    auto it = openFiles.find(number);
    return it == openFiles.end() || it->second.mode != mode ? nullptr : it->second.file.get();
}

QFileDevice* anyFile(int number)
{
    auto it = openFiles.find(number);
    return it == openFiles.end() ? nullptr : it->second.file.get();
}

// The lowest number not in use: with files 1 and 3 open this gives 2, so numbers of closed files
// are reused.
int freeNumber()
{
    int number = 1;
    while (openFiles.count(number))
        ++number;
    return number;
}

// A mode other than the three leaves `opened` false, so the result is null and openFile returns 0.
std::unique_ptr<QFileDevice> openDevice(const QString& path, int mode)
{
    std::unique_ptr<QFileDevice> file;
    bool opened = false;
    if (mode == FileReplace) {
        auto save = std::make_unique<QSaveFile>(path);
        opened = save->open(QIODevice::WriteOnly);
        file = std::move(save);
    } else if (mode == FileRead || mode == FileWrite) {
        auto plain = std::make_unique<QFile>(path);
        // FileRead goes through openRegularFile, so a FIFO, device or socket fails here instead of
        // blocking or being read.
        opened = mode == FileRead ? openRegularFile(*plain, path)
                                  : plain->open(QIODevice::WriteOnly | QIODevice::Truncate);
        file = std::move(plain);
    }
    return opened ? std::move(file) : nullptr;
}

// Value layout: a text is 'T', its length (4 bytes, little endian) and its
// bytes; a list is 'L', its entry count, then each entry's length and bytes.
constexpr char kTextTag = 'T';
constexpr char kListTag = 'L';

bool writeRaw(QFileDevice* out, const char* data, size_t size)
{
    return out && out->write(data, static_cast<qint64>(size)) == static_cast<qint64>(size);
}

// Fails on a length above UINT32_MAX before writing anything; 300 is written as the bytes 0x2C
// 0x01 0x00 0x00.
bool writeLength(QFileDevice* out, uint64_t n)
{
    if (n > UINT32_MAX)
        return false;
    char bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
    return writeRaw(out, bytes, 4);
}

// One tag byte, then the four length bytes: five bytes ahead of any text or list.
bool writeTagged(QFileDevice* out, char tag, size_t length)
{
    return writeRaw(out, &tag, 1) && writeLength(out, length);
}

QFileDevice* writingFile(int file)
{
    QFileDevice* out = fileFor(file, FileWrite);
    return out ? out : fileFor(file, FileReplace);
}

// Reads stored values without ever asking for more bytes than the file has
// left; a failed read puts the file back where the reader was made, unless
// the reader streams.
class ValueReader {
public:
    // The position to return to is taken now, before any byte is read; a streaming reader starts
    // out done and so never seeks back.
    explicit ValueReader(QFileDevice& file, bool streaming = false)
        : file_(file), start_(file.pos()), done_(streaming) {}
    // Every early `return false` in a caller ends up here, putting the file back at start_.
    ~ValueReader() { if (!done_) file_.seek(start_); }
    void succeed() { done_ = true; }

    bool tag(char expected)
    {
        char c = 0;
        return file_.getChar(&c) && c == expected;
    }

    bool length(uint32_t& n)
    {
        unsigned char b[4];
        if (file_.read(reinterpret_cast<char*>(b), 4) != 4)
            return false;
        // The top byte is widened to uint32_t before the shift by 24, which on a plain int would
        // overflow for bytes of 0x80 and above.
        n = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
        return true;
    }

    // An entry's length that the rest of the file can hold.
    bool entryLength(uint32_t& n) { return length(n) && n <= static_cast<uint64_t>(file_.size() - file_.pos()); }

    // The length is checked against the bytes left in the file before the resize, so a damaged
    // length cannot force a huge allocation.
    bool entry(Bytes& value, size_t most = UINT32_MAX)
    {
        uint32_t n = 0;
        if (!entryLength(n) || n > most)
            return false;
        value.resize(n);
        return file_.read(value.data(), n) == static_cast<qint64>(n);
    }

    // The stored count must be the size the caller gave the list.
    bool list(BytesList& values)
    {
        uint32_t count = 0;
        // A count other than the size the caller gave the list fails the read before any entry is
        // read.
        if (!tag(kListTag) || !length(count) || count != values.size())
            return false;
        for (Bytes& value : values)
            if (!entry(value))
                return false;
        return true;
    }

private:
    QFileDevice& file_;
    qint64 start_;
    bool done_;
};

} // namespace

// The descriptor is opened nonblocking, checked as a regular file with fstat on that same
// descriptor, then switched back to blocking before QFile takes it over.
bool openRegularFile(QFile& file, const QString& path, QIODevice::OpenMode extra)
{
    // Without O_NONBLOCK a FIFO with no writer would hold the open itself.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened {};
    const bool regular = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)
                      && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
    // With AutoCloseHandle, QFile closes fd when it closes; on failure nothing owns it yet, so it
    // is closed here.
    if (!regular || !file.open(fd, QIODevice::ReadOnly | extra, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

QFileDevice* openFileDevice(int file, bool forWriting)
{
    return forWriting ? writingFile(file) : fileFor(file, FileRead);
}

// Writes a zero length as a placeholder and returns where it stands, or -1 when that write fails.
qint64 beginListEntry(QFileDevice& out)
{
    const qint64 start = out.pos();
    return writeLength(&out, 0) ? start : -1;
}

// Patches the placeholder once the entry's bytes are written: start 10 and end 24 give a length of
// 24 - 10 - 4 = 10. A start of -1 fails here.
bool endListEntry(QFileDevice& out, qint64 start)
{
    const qint64 end = out.pos();
    return start >= 0 && out.seek(start) && writeLength(&out, static_cast<uint64_t>(end - start - 4))
        && out.seek(end);
}

// A streaming reader never seeks back, so on success the position is just past the four length
// bytes.
bool readListEntryLength(QFileDevice& in, uint64_t& length)
{
    uint32_t n = 0;
    if (!ValueReader(in, true).entryLength(n))
        return false;
    length = n;
    return true;
}

int openFile(const Text& path, int mode)
{
    QString p = fileSystemPath(path);
    // A directory is refused before any device is made.
    if (p.isEmpty() || QFileInfo(p).isDir())
        return 0;
    std::unique_ptr<QFileDevice> file = openDevice(p, mode);
    if (!file)
        return 0;
    int number = freeNumber();
    openFiles[number] = OpenFile{std::move(file), mode};
    return number;
}

bool commitFile(int file)
{
    auto it = openFiles.find(file);
    if (it == openFiles.end())
        return false;
    QFileDevice* device = it->second.file.get();
    // A short write of the buffered rest fails the flush; the commit alone
    // would put the cut file in place.
    bool committed = device->flush()
                  && (it->second.mode != FileReplace || static_cast<QSaveFile*>(device)->commit());
    // Erasing destroys the device; a FileReplace file whose flush or commit failed leaves the old
    // file in place.
    openFiles.erase(it);
    return committed;
}

// No flush or commit: a FileReplace file closed this way never takes the old file's place.
void closeFile(int file) { openFiles.erase(file); }

void closeAllFiles() { openFiles.clear(); }

long long filePosition(int file)
{
    QFileDevice* device = anyFile(file);
    return device ? device->pos() : -1;
}

bool setFilePosition(int file, long long position)
{
    QFileDevice* device = anyFile(file);
    // A negative position fails before any seek.
    return device && position >= 0 && device->seek(position);
}

long long fileLength(int file)
{
    QFileDevice* device = anyFile(file);
    return device ? device->size() : -1;
}

// Only a FileRead file; reads from the current position to the end.
Text readTextFromFile(int file)
{
    QFileDevice* in = fileFor(file, FileRead);
    if (!in)
        return {};
    QByteArray data = in->readAll();
    return Text(data.constData(), static_cast<size_t>(data.size()));
}

bool writeBytesToFile(int file, const Bytes& bytes)
{
    QFileDevice* out = writingFile(file);
    // Each call flushes, so a short write shows up here and not at a later commit.
    return writeRaw(out, bytes.data(), bytes.size()) && out->flush();
}

bool writeText(int file, const Text& text)
{
    QFileDevice* out = writingFile(file);
    return writeTagged(out, kTextTag, text.size()) && writeRaw(out, text.data(), text.size());
}

bool writeListStart(int file, size_t count) { return writeTagged(writingFile(file), kListTag, count); }

bool writeListEntry(int file, const Bytes& value)
{
    QFileDevice* out = writingFile(file);
    return writeLength(out, value.size()) && writeRaw(out, value.data(), value.size());
}

bool writeValues(int file, const Text& text, const BytesList& first, const BytesList& second)
{
    if (!writeText(file, text))
        return false;
    for (const BytesList* list : {&first, &second}) {
        if (!writeListStart(file, list->size()))
            return false;
        for (const Bytes& value : *list)
            if (!writeListEntry(file, value))
                return false;
    }
    // writingFile is not null here: the writeText call above found the same file.
    return writingFile(file)->flush();
}

bool readValues(int file, Text& text)
{
    QFileDevice* in = fileFor(file, FileRead);
    if (!in)
        return false;
    // On failure the destructor puts the file back at the text's tag.
    ValueReader reader(*in);
    Text value;
    if (!reader.tag(kTextTag) || !reader.entry(value))
        return false;
    reader.succeed();
    text = std::move(value);
    return true;
}

bool readValues(int file, BytesList& first, BytesList& second)
{
    QFileDevice* in = fileFor(file, FileRead);
    if (!in)
        return false;
    ValueReader reader(*in);
    // The lists are read into copies sized like the caller's, so `first` and `second` stay
    // untouched unless both lists read whole.
    BytesList a(first.size()), b(second.size());
    if (!reader.list(a) || !reader.list(b))
        return false;
    reader.succeed();
    first = std::move(a);
    second = std::move(b);
    return true;
}

bool readListStart(int file, size_t& count)
{
    QFileDevice* in = fileFor(file, FileRead);
    uint32_t n = 0;
    if (!in)
        return false;
    // Streaming: a failure leaves the position after whatever was read.
    ValueReader reader(*in, true);
    if (!reader.tag(kListTag) || !reader.length(n))
        return false;
    count = n;
    return true;
}

bool readListEntry(int file, Bytes& value, size_t most)
{
    QFileDevice* in = fileFor(file, FileRead);
    return in && ValueReader(*in, true).entry(value, most);
}

bool skipListEntry(int file)
{
    QFileDevice* in = fileFor(file, FileRead);
    uint32_t n = 0;
    // entryLength has already checked that the n bytes lie within the file, so the seek stays
    // inside it.
    return in && ValueReader(*in, true).entryLength(n) && in->seek(in->pos() + n);
}
