// The byte form of grid documents, in tableToBytes/tableFromBytes and in
// ".grd" files: every property comes back, face names and BIG5 bytes
// included; truncated and crafted data are refused and leave the document
// as it was. The crafted data are built from the format's description, so
// the reader is held to what its comment promises.
#include "common/grid/grid_paint.h"
#include "tests/common/crc_reference.h"
#include "tests/common/grid/grid_test_window.h"
#include "tests/support/scripted_interaction.h"

#include <QRectF>
#include <QTemporaryDir>

#include <cstdint>
#include <fstream>
#include <vector>

namespace {

// Stored through setCellText and later compared byte for byte with what the copy reads, so the
// format must carry text bytes unchanged and not convert them.
const Text kBig5 = "\xA4\xA4\xA4\xE5\xB7\x7C\x80\xFF";   // BIG5 text, then bytes no GBK text has
// Eleven bytes, three of them NUL; the explicit length keeps the constructor from stopping at the
// first NUL, so the round trip checks that picture data travels by length and not as a terminated
// string.
const Bytes kPicture("\x89PNG\r\n\x1A\n\0\0\x01", 11);

// Every field is away from its default and the four margins all differ, so a reader that swapped
// two fields would not give back an equal set-up.
PageSetup landscapeA3()
{
    PageSetup setup;
    setup.paperWidth = 2970;
    setup.paperHeight = 4200;
    setup.landscape = true;
    setup.leftMargin = 101;
    setup.topMargin = 102;
    setup.rightMargin = 103;
    setup.bottomMargin = 104;
    setup.scale = 80;
    setup.rowsPerPage = 17;
    return setup;
}

// Every property of a document away from its initial value.
void fillEverything(DataSource& ds)
{
    // Four rows by three columns. The block calls below start at a row and a column, as
    // cellFontName(…, 3, 2) later reads back the font name set at 3, 2.
    setTableSize(ds, 4, 3);
    setHeaderRowCount(ds, 2);
    setHeaderColumnCount(ds, 1);
    setCellText(ds, 1, 1, "会议名称");
    setCellText(ds, 2, 2, kBig5);
    setCellText(ds, 3, 3, " ");
    setBlockFontName(ds, 3, 2, 1, 1, "1234");
    setBlockFontSize(ds, 2, 1, 1, 2, 42);
    setBlockFontStyle(ds, 2, 1, 1, 1, GridBold | GridItalic | GridStrikeOut | GridUnderline);
    setBlockTextColour(ds, 2, 2, 2, 1, 0x123456);
    setBlockBackground(ds, 4, 1, 1, 3, 0xECECEC);
    setBlockAlignment(ds, 1, 1, 1, 3, 14);
    setBlockCellType(ds, 4, 3, 1, 1, 3);
    setBlockInputType(ds, 4, 2, 1, 1, 8);
    setBlockReadOnly(ds, 3, 2, 1, 1, true);
    setBlockPasswordInput(ds, 2, 3, 1, 1, true);
    setBlockMargin(ds, 1, 2, 3, 1, 1000);
    addBlockLines(ds, 1, 1, 4, 3, GridAllLines);
    addBlockLines(ds, 4, 1, 1, 1, GridDiagonals);
    setCellPictureData(ds, 4, 3, kPicture);
    setRowHeight(ds, 1, 1, 2600);
    setColumnWidth(ds, 3, 1, 555);
    mergeBlock(ds, 1, 1, 1, 3);
    mergeBlock(ds, 3, 1, 2, 1);
    // This differs from the initial default in every field; BytesAndFilesKeepEveryProperty relies
    // on fontName and rowHeight reaching rows appended after loading.
    setDefaultCellFormat(ds, {.textColour = 0xFF, .background = 0xEEEEEE, .rowHeight = 77, .fontName = "黑体",
                              .fontSize = 380, .margin = 12, .fontStyle = GridItalic, .alignment = 5,
                              .inputType = 3, .allLines = true});
    // The page set-up dialog is answered by script with landscapeA3, so printSetupDialog stores
    // that set-up without waiting for input. ASSERT_TRUE in this void helper returns only from the
    // helper, not from the calling test.
    ScriptedInteraction ui;
    ui.answerPageSetup(true, landscapeA3());
    ASSERT_TRUE(printSetupDialog(ds));
}

class GridFormatTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Every .grd path in a test is built from this directory, so each test starts with no
        // files of its own.
        ASSERT_TRUE(dir.isValid());
        root = dir.path().toStdString();
        // The file functions are given backslash paths, as path() joins them.
        std::replace(root.begin(), root.end(), '/', '\\');
    }
    Text path(const Text& name) const { return root + "\\" + name; }

    GridWindow w;
    // Created when the fixture is constructed and removed with it, under the template's fixed
    // prefix.
    QTemporaryDir dir{QStringLiteral("/tmp/qelvana-grid-XXXXXX")};
    Text root;
};

TEST_F(GridFormatTest, BytesAndFilesKeepEveryProperty)
{
    fillEverything(w.数据源1);
    // The decoded copy must equal the source as a whole; the checks after it single out properties
    // an equality could hide behind, such as BIG5 bytes and an all-digit face name.
    ASSERT_TRUE(tableFromBytes(w.数据源2, tableToBytes(w.数据源1)));
    EXPECT_TRUE(w.数据源2.document() == w.数据源1.document());
    EXPECT_TEXT_EQ(kBig5, cellText(w.数据源2, 2, 2));
    EXPECT_TEXT_EQ("1234", cellFontName(w.数据源2, 3, 2));
    EXPECT_EQ(landscapeA3(), w.数据源2.document().pageSetup());

    // Shrinking the target to 1 x 1 first means the file load below must replace a differently
    // sized table, not just confirm the one the byte round trip left.
    setTableSize(w.数据源2, 1, 1);
    ASSERT_TRUE(saveGridFile(w.数据源1, path("会议报表.grd")));
    ASSERT_TRUE(loadGridFile(w.数据源2, path("会议报表.grd")));
    EXPECT_TRUE(w.数据源2.document() == w.数据源1.document());
    // The default format travels too: rows appended after loading take it.
    appendRows(w.数据源2);
    // The source had four rows, so the appended row is row 5; its font name and height 77 can only
    // have come from the loaded default format.
    EXPECT_TEXT_EQ("黑体", cellFontName(w.数据源2, 5, 1));
    EXPECT_EQ(77, w.数据源2.document().rowHeight(5));
}

TEST_F(GridFormatTest, EmptyTablesRoundTrip)
{
    // Zero rows, zero columns, or both: a table with no cells must still encode and decode to an
    // equal document. The same target is reused, so each size is read over the previous one.
    for (auto [rows, columns] : {std::pair{0, 1}, std::pair{0, 0}, std::pair{3, 0}}) {
        setTableSize(w.数据源1, rows, columns);
        ASSERT_TRUE(tableFromBytes(w.数据源2, tableToBytes(w.数据源1))) << rows << " x " << columns;
        EXPECT_TRUE(w.数据源2.document() == w.数据源1.document());
    }
}

TEST_F(GridFormatTest, EveryTruncationIsRefusedAndTheDocumentStays)
{
    fillEverything(w.数据源1);
    const Bytes bytes = tableToBytes(w.数据源1);
    setTableSize(w.数据源2, 2, 2);
    setCellText(w.数据源2, 1, 1, "旧");
    const GridDocument before = w.数据源2.document();
    // Every proper prefix, from zero bytes to one short of the whole, is refused. Equality is
    // checked once after the loop; since no refusal may touch the document, a partial write in any
    // round would still show there.
    for (size_t length = 0; length < bytes.size(); ++length)
        ASSERT_FALSE(tableFromBytes(w.数据源2, bytes.substr(0, length))) << "length " << length;
    EXPECT_TRUE(w.数据源2.document() == before);
    // A missing file is refused the same way and also leaves the document as it was.
    EXPECT_FALSE(loadGridFile(w.数据源2, path("没有.grd")));
    EXPECT_TRUE(w.数据源2.document() == before);
}

TEST_F(GridFormatTest, AFailedSaveReportsFailure)
{
    setTableSize(w.数据源1, 1, 1);
    // The directory in the path does not exist, so the save cannot create the file and must report
    // false.
    EXPECT_FALSE(saveGridFile(w.数据源1, path("没有的目录\\表.grd")));
}

// ---- data built from the format's description ------------------------------

Bytes u32(uint32_t v)
{
    // Little-endian: u32(0x12345678) gives the bytes 78 56 34 12.
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

Bytes u16(uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
Bytes u8(uint8_t v) { return Bytes(1, static_cast<char>(v)); }
// A string as its byte count in four bytes, then the bytes: str("ab") is 02 00 00 00 61 62.
Bytes str(const Bytes& s) { return u32(static_cast<uint32_t>(s.size())) + s; }

// A cell record's variable parts; the defaults give a valid record with empty text and alignment
// 4.
struct CellSpec {
    Text text = {};
    int alignment = 4;
    uint8_t flags = 0;
    Bytes extra = {};      // bytes after the known fields
    bool cutFlags = false; // leave the last field out
};

// The whole record is itself length-prefixed, which lets a reader skip bytes it does not know; "a
// longer cell record" is accepted on that basis. After three strings come nine 32-bit values, the
// fifth being the alignment, then one flag byte.
Bytes cell(const CellSpec& c = {})
{
    Bytes body = str(c.text) + str("宋体") + str("");
    for (int v : {35, 0, 0, -1, c.alignment, 10, 0, 9, 0})
        body += u32(static_cast<uint32_t>(v));
    if (!c.cutFlags)
        body += u8(c.flags);
    body += c.extra;
    return str(body);
}

using Sections = std::vector<std::pair<std::string, Bytes>>;

Bytes page(uint32_t leftMargin = 150)
{
    // Width 2100, height 2970, a landscape byte of 0, then six 32-bit values, the first being the
    // left margin.
    Bytes p = u32(2100) + u32(2970) + u8(0);
    for (uint32_t v : {leftMargin, 150u, 150u, 150u, 100u, 0u})
        p += u32(v);
    return p;
}

// One row of two cells.
Sections validSections()
{
    // Every count agrees with SIZE: one height, two widths, two cell records, no merges. DFLT is a
    // cell record with no text, then a row height and a byte. The refused cases below each break
    // one of these agreements.
    return {{"SIZE", u32(1) + u32(2) + u32(0) + u32(0)},
            {"ROWH", u32(60)},
            {"COLW", u32(300) + u32(300)},
            {"CELL", cell({"甲"}) + cell({"乙"})},
            {"MERG", u32(0)},
            {"DFLT", cell() + u32(60) + u8(0)},
            {"PAGE", page()}};
}

// The defaults frame the sections as the reader accepts them; each field lets a case spoil exactly
// one header value.
struct Framing {
    Bytes magic{"QLVGRID\x1A", 8};
    uint16_t major = 1, minor = 0;
    int lengthDelta = 0;         // added to the true section-area length
    uint32_t checksumDelta = 0;
    Bytes trailing = {};         // after the section area
};

Bytes assemble(const Sections& sections, const Framing& f = {})
{
    // The area is each tag followed by its length-prefixed payload; all tags used here are four
    // bytes.
    Bytes area;
    for (const auto& [tag, payload] : sections)
        area += tag + str(payload);
    // The header is 8 + 2 + 2 + 4 + 4 = 20 bytes: magic, major, minor, area length, checksum. The
    // checksum covers the area only, so framing changes leave it valid unless checksumDelta is
    // set.
    return f.magic + u16(f.major) + u16(f.minor) + u32(static_cast<uint32_t>(static_cast<int>(area.size()) + f.lengthDelta))
           + u32(crc32Bitwise(area) + f.checksumDelta) + area + f.trailing;
}

// It throws if the tag is absent; every case calls it on a fresh validSections, where all the tags
// it asks for exist.
Bytes& payloadOf(Sections& s, const std::string& tag)
{
    for (auto& [t, payload] : s)
        if (t == tag)
            return payload;
    throw std::logic_error("no section " + tag);
}

struct Crafted {
    const char* what;
    bool accepted;
    Bytes bytes;
};

std::vector<Crafted> craftedCases()
{
    std::vector<Crafted> cases;
    // Each case starts from a fresh validSections, so no change carries over into a later case.
    auto with = [&](const char* what, bool accepted, auto change, const Framing& framing = {}) {
        Sections s = validSections();
        change(s);
        cases.push_back({what, accepted, assemble(s, framing)});
    };
    auto none = [](Sections&) {};
    with("as described", true, none);
    // Swapping first and last puts PAGE before SIZE, so the reader cannot rely on SIZE coming
    // first.
    with("sections in another order", true, [](Sections& s) { std::swap(s.front(), s.back()); });
    // The unknown tag sits in the middle and must be skipped by its length for the sections after
    // it to be found.
    with("an unknown section", true, [](Sections& s) { s.insert(s.begin() + 2, {"NOTE", "later"}); });
    with("a longer cell record", true, [](Sections& s) { payloadOf(s, "CELL") = cell({"甲", 4, 0, "new"}) + cell(); });
    with("a later minor version", true, none, Framing{.minor = 7});
    with("another major version", false, none, Framing{.major = 2});
    with("another magic", false, none, Framing{.magic = Bytes("QLVGRID\0", 8)});
    with("a wrong checksum", false, none, Framing{.checksumDelta = 1});
    with("a byte after the sections", false, none, Framing{.trailing = "x"});
    with("an area longer than the data", false, none, Framing{.lengthDelta = 4});
    with("an area shorter than the data", false, none, Framing{.lengthDelta = -4});
    // The counts fit in int, yet ROWH still holds one height for 0x7FFFFFFF rows.
    with("rows without heights", false, [](Sections& s) { payloadOf(s, "SIZE") = u32(0x7FFFFFFF) + u32(2) + u32(0) + u32(0); });
    // 100000 × 10000 is 1,000,000,000 cells.
    with("more cells than the limit", false, [](Sections& s) { payloadOf(s, "SIZE") = u32(100000) + u32(10000) + u32(0) + u32(0); });
    // 0xFFFFFFFF is above INT_MAX.
    with("a count beyond int", false, [](Sections& s) { payloadOf(s, "SIZE") = u32(0xFFFFFFFF) + u32(2) + u32(0) + u32(0); });
    with("too many header rows", false, [](Sections& s) { payloadOf(s, "SIZE") = u32(1) + u32(2) + u32(2000000) + u32(0); });
    with("a cell too many", false, [](Sections& s) { payloadOf(s, "CELL") += cell(); });
    with("a cell too few", false, [](Sections& s) { payloadOf(s, "CELL") = cell(); });
    with("a height of 0", false, [](Sections& s) { payloadOf(s, "ROWH") = u32(0); });
    with("a width too many", false, [](Sections& s) { payloadOf(s, "COLW") += u32(300); });
    // A merge is four values after the count; here a two-column merge starting at column 2 runs
    // past the second column.
    with("a merge leaving the table", false, [](Sections& s) { payloadOf(s, "MERG") = u32(1) + u32(1) + u32(2) + u32(1) + u32(2); });
    with("a merge of one cell", false, [](Sections& s) { payloadOf(s, "MERG") = u32(1) + u32(1) + u32(1) + u32(1) + u32(1); });
    with("overlapping merges", false, [](Sections& s) {
        // Two identical merges over both cells.
        payloadOf(s, "MERG") = u32(2) + u32(1) + u32(1) + u32(1) + u32(2) + u32(1) + u32(1) + u32(1) + u32(2);
    });
    // The count says 1000, but only one merge follows.
    with("more merges than given", false, [](Sections& s) { payloadOf(s, "MERG") = u32(1000) + u32(1) + u32(1) + u32(1) + u32(2); });
    with("an alignment of 99", false, [](Sections& s) { payloadOf(s, "CELL") = cell({"甲", 99}) + cell(); });
    with("unknown flag bits", false, [](Sections& s) { payloadOf(s, "CELL") = cell({"甲", 4, 4}) + cell(); });
    with("a cell record without its flags", false, [](Sections& s) { payloadOf(s, "CELL") = cell({"甲", 4, 0, "", true}) + cell(); });
    with("a text longer than its record", false, [](Sections& s) {
        Bytes& cells = payloadOf(s, "CELL");
        // Bytes 0 to 3 of CELL are the first record's length; bytes 4 to 7 are its text length,
        // raised here far past the record.
        cells.replace(4, 4, u32(0xFFFFFFF0));
    });
    with("a record longer than its section", false, [](Sections& s) {
        Bytes& cells = payloadOf(s, "CELL");
        // The first record's own length is set to 0x7FFFFFFF, past the end of the section.
        cells.replace(0, 4, u32(0x7FFFFFFF));
    });
    with("a default format with a text", false, [](Sections& s) { payloadOf(s, "DFLT") = cell({"x"}) + u32(60) + u8(0); });
    with("margins wider than the paper", false, [](Sections& s) { payloadOf(s, "PAGE") = page(2000); });
    // The last section is PAGE.
    with("a missing section", false, [](Sections& s) { s.pop_back(); });
    // The first section, SIZE, appears a second time at the end.
    with("a section twice", false, [](Sections& s) { s.push_back(s.front()); });
    // A section whose length runs past the area.
    Bytes past = assemble(validSections());
    // Offset 20 is the first tag, so offset 24 is its payload length, raised to 65536. Rewriting
    // the checksum at offset 16 over the changed area leaves this length as the only error.
    past.replace(20 + 4, 4, u32(0x10000));
    Bytes area = past.substr(20);
    past.replace(16, 4, u32(crc32Bitwise(area)));
    cases.push_back({"a section longer than the area", false, past});
    return cases;
}

TEST_F(GridFormatTest, CraftedDataAreRefusedAndTheDocumentStays)
{
    // A 3 x 3 table with text, unlike the 1 x 2 tables the cases carry, so an accepted or partial
    // read cannot go unnoticed.
    setTableSize(w.数据源2, 3, 3);
    setCellText(w.数据源2, 2, 2, "旧");
    const GridDocument before = w.数据源2.document();
    for (const Crafted& c : craftedCases()) {
        const Text file = path("crafted.grd");
        // The temporary ofstream is destroyed at the end of this statement, which closes the file
        // before loadGridFile reads it.
        std::ofstream(dir.filePath(QStringLiteral("crafted.grd")).toStdString(), std::ios::binary) << c.bytes;
        EXPECT_EQ(c.accepted, tableFromBytes(w.数据源2, c.bytes)) << c.what;
        // The file route must give the same verdict as the byte route for every case.
        EXPECT_EQ(c.accepted, loadGridFile(w.数据源2, file)) << c.what;
        if (c.accepted) {
            EXPECT_EQ(2, tableColumnCount(w.数据源2)) << c.what;
            EXPECT_TEXT_EQ("甲", cellText(w.数据源2, 1, 1));
            // Restoring the original after an accepted case keeps the next case's "unchanged"
            // check comparing against it.
            ASSERT_TRUE(tableFromBytes(w.数据源2, encodeGrid(before)));
        } else {
            EXPECT_TRUE(w.数据源2.document() == before) << c.what;
        }
    }
}

// A sheet given across, as documents of earlier versions gave A4 across
// (some marked landscape as well), is kept as the sheet upright and turned,
// and prints across; so does one chosen across in the page set-up.
TEST_F(GridFormatTest, ASheetGivenAcrossIsKeptUprightAndTurned)
{
    struct Case {
        uint32_t width, height;
        bool landscape;
        bool across;   // as printed
    } cases[] = {{2970, 2100, true, true}, {2970, 2100, false, true}, {2100, 2970, true, true}, {2100, 2970, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.landscape ? " landscape" : " portrait"));
        const PageSetup stored{.paperWidth = 2100, .paperHeight = 2970, .landscape = c.across, .leftMargin = 335,
                               .rightMargin = 335};
        Sections s = validSections();
        Bytes& p = payloadOf(s, "PAGE");
        p = u32(c.width) + u32(c.height) + u8(c.landscape ? 1 : 0);
        for (uint32_t v : {335u, 150u, 335u, 150u, 100u, 0u})
            p += u32(v);
        ASSERT_TRUE(tableFromBytes(w.数据源2, assemble(s)));
        EXPECT_EQ(w.数据源2.document().pageSetup(), stored);
        // The printed sheet is measured in millimetres: width above height exactly when across is
        // set.
        const QRectF page = toPageLayout(w.数据源2.document().pageSetup()).fullRect(QPageLayout::Millimeter);
        EXPECT_EQ(page.width() > page.height(), c.across) << page.width() << " x " << page.height();

        // The same four combinations chosen through the page set-up dialog must be stored in the
        // same upright form.
        PageSetup chosen = stored;
        chosen.paperWidth = static_cast<int>(c.width);
        chosen.paperHeight = static_cast<int>(c.height);
        chosen.landscape = c.landscape;
        ScriptedInteraction ui;
        ui.answerPageSetup(true, chosen);
        ASSERT_TRUE(printSetupDialog(w.数据源1));
        EXPECT_EQ(w.数据源1.document().pageSetup(), stored);
    }
}

} // namespace
