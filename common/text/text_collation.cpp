#include "common/text/text_collation.h"
#include "common/text/gbk.h"

// Built a second time as a loadable extension of the engine (see
// common/CMakeLists.txt), whose calls then go through the interface the
// loading engine hands over.
#ifdef QELVANA_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1
#else
#include <sqlite3.h>
#endif

#include <algorithm>
#include <string>
#include <string_view>

namespace {

bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

int sign(long value) { return (value > 0) - (value < 0); }

// Length of the well-formed UTF-8 character that `text` starts with (no
// overlong form, no surrogate, nothing beyond U+10FFFF), 0 when it starts
// with none.
size_t characterLength(std::string_view text)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;   // bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    }
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (!isContinuationByte(byte(i)))
            return 0;
    return length;
}

// A text is read as a row of pieces: each well-formed character, and each
// byte that starts none on its own. Reading stops at nothing, so the pieces
// put together are the text again.
std::string_view pieceAt(std::string_view text, size_t at)
{
    const std::string_view rest = text.substr(at);
    return rest.substr(0, std::max<size_t>(characterLength(rest), 1));
}

bool isCharacter(std::string_view piece) { return characterLength(piece) == piece.size(); }

// Two different pieces: characters in GBK (GB18030) order, the bytes that
// are no character after every character, by their value.
int comparePieces(std::string_view x, std::string_view y)
{
    const bool characterX = isCharacter(x), characterY = isCharacter(y);
    if (characterX != characterY)
        return characterX ? -1 : 1;
    const bool bytewise = !characterX || (x.size() == 1 && y.size() == 1);   // ASCII is its own GBK
    return sign(bytewise ? x.compare(y) : utf8ToGbk(std::string(x)).compare(utf8ToGbk(std::string(y))));
}

// Texts compare as the rows of their pieces, the shorter row first when it
// is the start of the other. For UTF-8 that is the order of the texts in
// GBK, which is prefix-free; and since a text is its pieces put together,
// the order is total on any bytes and calls equal only equal texts. Only
// the first pieces that differ are converted.
int compareInGbkOrder(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    const std::string_view x(static_cast<const char*>(a), static_cast<size_t>(lengthA));
    const std::string_view y(static_cast<const char*>(b), static_cast<size_t>(lengthB));
    size_t at = static_cast<size_t>(std::mismatch(x.begin(), x.end(), y.begin(), y.end()).first - x.begin());
    // Back to where a piece starts in both: a byte that is no continuation
    // byte (or the end) is never inside a character.
    auto inside = [](std::string_view text, size_t i) { return i < text.size() && isContinuationByte(text[i]); };
    while (at > 0 && (inside(x, at) || inside(y, at)))
        --at;
    for (;;) {
        if (at == x.size() || at == y.size())
            return sign(static_cast<long>(x.size() - at) - static_cast<long>(y.size() - at));
        const std::string_view pieceX = pieceAt(x, at), pieceY = pieceAt(y, at);
        if (pieceX != pieceY)
            return comparePieces(pieceX, pieceY);
        at += pieceX.size();
    }
}

} // namespace

bool registerGbkCollation(sqlite3* db)
{
    return db && sqlite3_create_collation(db, kGbkCollation, SQLITE_UTF8, nullptr, compareInGbkOrder) == SQLITE_OK;
}

#ifdef QELVANA_SQLITE_EXTENSION
// The entry the engine looks for in "gbk_collation": every connection that
// loads it compares text in GBK order as the program does.
extern "C" __attribute__((visibility("default"))) int sqlite3_gbkcollation_init(sqlite3* db, char** error,
                                                                               const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    (void)error;
    return registerGbkCollation(db) ? SQLITE_OK : SQLITE_ERROR;
}
#endif
