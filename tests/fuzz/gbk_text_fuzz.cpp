// The GBK text functions and the collation "GBK" on any bytes: matches and
// pieces stay whole characters of the text they come from, a split joins
// back to its text, conversion to UTF-8 and back gives valid GBK back, and
// the collation is an order (equal only for equal texts, each pair ordered
// one way, transitive) that follows GBK byte order.
//
// Input: up to three texts separated by NUL bytes.
#include "common/text/text.h"
#include "common/text/text_collation.h"
#include "tests/fuzz/fuzz_support.h"

#include <sqlite3.h>

#include <array>

namespace {

void checkPieces(const Text& text, const Text& sought, int from)
{
    const int found = findText(text, sought, from);
    if (found != -1) {
        const size_t at = static_cast<size_t>(found - 1);
        FUZZ_CHECK(found >= 1 && found >= from && text.compare(at, sought.size(), sought) == 0);
        FUZZ_CHECK(isCharacterStart(text, at) && isCharacterStart(text, at + sought.size()));
    }
    const int last = findTextReverse(text, sought);
    FUZZ_CHECK((last == -1) == (findText(text, sought) == -1) && last >= findText(text, sought));
    if (!sought.empty()) {
        const TextList pieces = splitText(text, sought);
        Text joined;
        for (size_t i = 0; i < pieces.size(); ++i)
            joined += (i == 0 ? "" : sought) + pieces[i];
        FUZZ_CHECK(joined == text);
    }
    FUZZ_CHECK(sameTextIgnoringCase(text, text)
               && sameTextIgnoringCase(text, sought) == sameTextIgnoringCase(sought, text));
    FUZZ_CHECK(text.find(trimSpaces(text)) != Text::npos);
    for (size_t i = 0; i < text.size(); i += characterLength(text, i)) {
        const size_t length = characterLength(text, i);
        FUZZ_CHECK((length == 1 || length == 2 || length == 4) && isCharacterStart(text, i));
    }
    const std::string utf8 = gbkToUtf8(text);
    if (utf8.find("\xEF\xBF\xBD") == std::string::npos)
        FUZZ_CHECK(utf8ToGbk(utf8) == text);
}

// The collation's answer for two UTF-8 texts: -1, 0 or 1.
int collate(const std::string& a, const std::string& b)
{
    static sqlite3_stmt* statement = [] {
        sqlite3* db = nullptr;
        sqlite3_stmt* prepared = nullptr;
        FUZZ_CHECK(sqlite3_open(":memory:", &db) == SQLITE_OK && registerGbkCollation(db));
        FUZZ_CHECK(sqlite3_prepare_v2(db, "select (?1 > ?2 collate GBK) - (?1 < ?2 collate GBK), ?1 = ?2 collate GBK",
                                      -1, &prepared, nullptr) == SQLITE_OK);
        return prepared;
    }();
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, a.data(), static_cast<int>(a.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    FUZZ_CHECK(sqlite3_step(statement) == SQLITE_ROW);
    const int order = sqlite3_column_int(statement, 0);
    FUZZ_CHECK((order == 0) == (sqlite3_column_int(statement, 1) == 1));
    return order;
}

void checkOrder(const std::array<std::string, 3>& t)
{
    for (const std::string& a : t)
        for (const std::string& b : t) {
            const int order = collate(a, b);
            FUZZ_CHECK(order == -collate(b, a));
            FUZZ_CHECK((order == 0) == (a == b));
            // Texts that are GBK text written as UTF-8 sort as their GBK bytes.
            const Text x = utf8ToGbk(a), y = utf8ToGbk(b);
            if (gbkToUtf8(x) == a && gbkToUtf8(y) == b)
                FUZZ_CHECK(order == (x < y ? -1 : x > y ? 1 : 0));
            for (const std::string& c : t)
                if (order <= 0 && collate(b, c) <= 0)
                    FUZZ_CHECK(collate(a, c) <= 0);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::array<std::string, 3> texts;
    size_t at = 0;
    for (size_t i = 0; i < texts.size() && at <= input.size(); ++i) {
        const size_t end = i + 1 < texts.size() ? std::min(input.find('\0', at), input.size()) : input.size();
        texts[i] = input.substr(at, end - at);
        at = end + 1;
    }
    const int from = texts[2].empty() ? 1 : static_cast<signed char>(texts[2][0]);
    checkPieces(texts[0], texts[1], from);
    checkPieces(texts[1], texts[0], from);
    checkOrder(texts);
    return 0;
}
