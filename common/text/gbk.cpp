/*
 * Converts between GBK and UTF-8 with one converter per direction and thread, replacing bytes the
 * converter cannot take. It also validates GBK text and measures its characters by their lead and
 * trail byte ranges.
 */
#include "common/text/gbk.h"
#include "common/text/text_converter.h"

namespace {

TextConverter& gbToUtf8() { thread_local TextConverter c("UTF-8", "GB18030"); return c; }
TextConverter& utf8ToGb() { thread_local TextConverter c("GB18030", "UTF-8"); return c; }

std::string convertLossy(TextConverter& c, const std::string& in, const char* replacement)
{
    std::string out;
    size_t pos = 0;
    // The converter consumes as much as it can; at the byte it stops on, the replacement is added
    // and conversion resumes one byte later, so every input byte is consumed.
    while (pos < in.size()) {
        pos += c.run(in.data() + pos, in.size() - pos, out);
        if (pos < in.size()) {
            out += replacement;
            ++pos;
        }
    }
    return out;
}

} // namespace

std::string gbkToUtf8(const Text& gbk) { return convertLossy(gbToUtf8(), gbk, "\xEF\xBF\xBD"); }
Text utf8ToGbk(const std::string& utf8) { return convertLossy(utf8ToGb(), utf8, "?"); }

bool isValidText(const Text& text)
{
    std::string utf8;
    // Valid only when a single conversion consumes every byte.
    return gbToUtf8().run(text.data(), text.size(), utf8) == text.size();
}

size_t characterLength(const Text& text, size_t pos)
{
    auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    unsigned lead = byte(pos);
    // A byte past the end reads as 0, so a lead byte at the very end counts as one byte.
    if (lead < 0x81 || lead == 0xFF)
        return 1;
    unsigned second = byte(pos + 1);
    if (second >= 0x30 && second <= 0x39) {
        unsigned third = byte(pos + 2), fourth = byte(pos + 3);
        if (third >= 0x81 && third <= 0xFE && fourth >= 0x30 && fourth <= 0x39)
            return 4;
        return 1;
    }
    if (second >= 0x40 && second <= 0xFE && second != 0x7F)
        return 2;
    return 1;
}

bool isCharacterStart(const Text& text, size_t pos)
{
    size_t i = 0;
    // Walks whole characters from the start: with a double-byte character at 0, position 1 is
    // skipped over (0 to 2) and is no start.
    while (i < pos)
        i += characterLength(text, i);
    return i == pos;
}
