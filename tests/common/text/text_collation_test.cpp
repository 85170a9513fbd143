// The engine's collation "GBK" orders any bytes a text column may hold, also
// bytes written from outside the program that are no UTF-8: an index over
// them stays consistent only if the order is total (antisymmetric and
// transitive) and calls equal only equal texts.
#include "common/text/gbk.h"
#include "common/text/text_collation.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The collation's answer for every ordered pair of `texts`, through the
// engine: order[i][j] is -1, 0 or 1 as texts[i] sorts before, with or
// after texts[j].
std::vector<std::vector<int>> collationOrder(const std::vector<std::string>& texts)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    EXPECT_TRUE(registerGbkCollation(db));
    sqlite3_exec(db, "create table t (i integer, v text)", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "insert into t values (?, ?)", -1, &insert, nullptr);
    for (size_t i = 0; i < texts.size(); ++i) {
        sqlite3_bind_int(insert, 1, static_cast<int>(i));
        sqlite3_bind_text(insert, 2, texts[i].data(), static_cast<int>(texts[i].size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    std::vector<std::vector<int>> order(texts.size(), std::vector<int>(texts.size(), 2));
    sqlite3_stmt* pairs = nullptr;
    sqlite3_prepare_v2(db,
                       "select a.i, b.i, (a.v collate GBK > b.v) - (a.v collate GBK < b.v) from t a, t b",
                       -1, &pairs, nullptr);
    while (sqlite3_step(pairs) == SQLITE_ROW)
        order[static_cast<size_t>(sqlite3_column_int(pairs, 0))][static_cast<size_t>(sqlite3_column_int(pairs, 1))] =
            sqlite3_column_int(pairs, 2);
    sqlite3_finalize(pairs);
    sqlite3_close(db);
    return order;
}

std::string hex(const std::string& bytes)
{
    std::string shown;
    for (unsigned char byte : bytes)
        shown += "0123456789ABCDEF"[byte >> 4] + std::string(1, "0123456789ABCDEF"[byte & 15]) + " ";
    return shown.empty() ? "(empty)" : shown;
}

bool isUtf8(const std::string& bytes)
{
    return gbkToUtf8(utf8ToGbk(bytes)) == bytes && bytes.find('?') == std::string::npos;
}

int sign(int value) { return (value > 0) - (value < 0); }

// Antisymmetric, transitive, equal only for equal bytes, and in GBK order
// wherever both texts are UTF-8.
void expectTotalOrder(const std::vector<std::string>& texts)
{
    const auto order = collationOrder(texts);
    const size_t n = texts.size();
    for (size_t a = 0; a < n; ++a)
        for (size_t b = 0; b < n; ++b) {
            const std::string shown = hex(texts[a]) + " vs " + hex(texts[b]);
            ASSERT_EQ(order[a][b], -order[b][a]) << shown;
            ASSERT_EQ(order[a][b] == 0, texts[a] == texts[b]) << shown;
            if (isUtf8(texts[a]) && isUtf8(texts[b])) {
                ASSERT_EQ(order[a][b], sign(utf8ToGbk(texts[a]).compare(utf8ToGbk(texts[b])))) << shown;
            }
        }
    for (size_t a = 0; a < n; ++a)
        for (size_t b = 0; b < n; ++b) {
            if (order[a][b] >= 0)
                continue;
            for (size_t c = 0; c < n; ++c) {
                if (order[b][c] < 0) {
                    ASSERT_LT(order[a][c], 0) << hex(texts[a]) << " < " << hex(texts[b]) << " < " << hex(texts[c]);
                }
            }
        }
}

TEST(TextCollation, OrdersStrayLeadAndContinuationBytesTransitively)
{
    using namespace std::string_literals;
    // C5 starts a two-byte character that is cut off, AB is a continuation
    // byte on its own; both follow one and the same character.
    expectTotalOrder({"\0\xC5"s, "\0c"s, "\0\xAB"s});
    // Valid text keeps its GBK order: 安 < 北 < 东 < 西, a prefix first.
    expectTotalOrder({"西", "东", "北", "安", "东楼", "", "b", "B", "𠀀"});
}

// Random byte strings built from pieces that meet each other's edges:
// whole characters of one to four bytes, cut-off ones, lone continuation
// bytes, bytes UTF-8 never holds, an encoded surrogate and NUL.
TEST(TextCollation, IsATotalOrderOnRandomBytes)
{
    const std::vector<std::string> pieces = {
        std::string(1, '\0'), "c", "A", "\xC5", "\xAB", "\x80", "\xBF", "\xFF", "\xC0\x80", "\xC3\xA9",
        "\xE4\xB8\xAD", "\xE4\xB8", "\xE5\x9B\xBD", "\xE4", "\xED\xA0\x80", "\xF0\xA0\x80\x80", "\xF0\xA0",
        "\xF4\x90\x80\x80", gbkToUtf8("安"), gbkToUtf8("西"),
    };
    std::mt19937 random(20261212);
    std::uniform_int_distribution<size_t> length(0, 5), piece(0, pieces.size() - 1);
    std::vector<std::string> texts;
    while (texts.size() < 220) {
        std::string text;
        for (size_t k = length(random); k > 0; --k)
            text += pieces[piece(random)];
        texts.push_back(text);
    }
    expectTotalOrder(texts);
}

} // namespace
