// A cell's text as the grid, the preview and the printed page draw it: a
// text of any length shows the same first lines, cut the same way, as a
// short text that begins as it does; what shows follows every change of the
// cell's text, face and size; and on paper the row of a long text grows as
// far as a row may while the rest of the document prints.
#include "tests/common/grid/grid_test_window.h"
#include "tests/support/scripted_interaction.h"

#include "common/grid/grid_paint.h"

#include <QImage>
#include <QPainter>

#include <functional>

namespace {

constexpr double kPixelsPerUnit = 0.5;

// `count` characters of digits without a blank.
Text digits(size_t count)
{
    Text text;
    for (size_t i = 0; i < count; ++i)
        text.push_back(static_cast<char>('0' + i % 10));
    return text;
}

// `count` Chinese characters without a blank.
Text chinese(size_t count)
{
    const Text pattern = "会议代表名单";
    Text text;
    for (size_t i = 0; i < count; ++i)
        text += pattern.substr(2 * (i % 3), 2);
    return text;
}

class CellTextTest : public testing::Test {
protected:
    CellTextTest() { setTableSize(ds, 1, 1); }
    // Cell (1, 1) as a band of the grid or a page draws it.
    QImage drawn()
    {
        const GridDocument& d = ds.document();
        const QRectF cell(0, 0, d.columnWidth(1), d.rowHeight(1));
        QImage image((cell.size() * kPixelsPerUnit).toSize() + QSize(2, 2), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(kPixelsPerUnit, kPixelsPerUnit);
        GridPaintStyle style;
        style.screen = true;
        paintGridBlock(painter, d, {1, 1, 1, 1}, cell, style);
        return image;
    }
    // The cell drawn with `text`.
    QImage drawn(const Text& text)
    {
        setCellText(ds, 1, 1, text);
        return drawn();
    }
    static bool hasInk(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).lightness() < 128)
                    return true;
        return false;
    }

    GridWindow w;
    DataSource& ds = w.数据源1;
};

// Each long text and the short one it begins with draw alike: the lines
// that fit the cell's height, each on one line clipped at its side; drawn
// again, the long one draws the same.
TEST_F(CellTextTest, ALongTextShowsTheFirstLinesItsBeginningShows)
{
    const Text run = digits(200'000), head = digits(400);
    const struct Case {
        const char* what;
        Text text, beginning;
        int height;        // of the cell; a line takes about 50
        bool password;
    } cases[] = {
        {"one run of digits", run, head, 60, false},
        {"one run of Chinese", chinese(100'000), chinese(200), 60, false},
        {"two short lines, then the run", "第一行\r\n第二行\r\n" + run + "\r\n末行", "第一行\r\n第二行\r\n" + head, 130, false},
        {"the run as the third line shown", "第一行\r\n第二行\r\n" + run + "\r\n末行", "第一行\r\n第二行\r\n" + head, 180, false},
        {"the run, then a line", run + "\n第二行\n第三行", head + "\n第二行", 130, false},
        {"a password", run, head, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setRowHeight(ds, 1, 1, c.height);
        setBlockPasswordInput(ds, 1, 1, 1, 1, c.password);
        const QImage shortOne = drawn(c.beginning), longOne = drawn(c.text);
        EXPECT_TRUE(hasInk(longOne));
        EXPECT_EQ(shortOne, longOne);
        EXPECT_EQ(longOne, drawn());
    }
}

// A change of the cell that changes what it shows is drawn, however often
// the cell was drawn before it.
TEST_F(CellTextTest, WhatShowsFollowsTheCellsTextFaceAndSize)
{
    const Text fits = "张三、李四、王五、赵六、钱七", run = digits(200'000);
    const struct Case {
        const char* what;
        Text text;
        std::function<void(DataSource&)> change;
    } cases[] = {
        {"the last character", fits, [](DataSource& s) { setCellText(s, 1, 1, "张三、李四、王五、赵六、钱八"); }},
        {"the first character of a run", run, [&](DataSource& s) { setCellText(s, 1, 1, "9" + run.substr(1)); }},
        {"a character where the run shows", run,
         [&](DataSource& s) { setCellText(s, 1, 1, run.substr(0, 5) + "x" + run.substr(6)); }},
        {"a line break after the cut", run.substr(0, 3000) + "9第二行",
         [&](DataSource& s) { setCellText(s, 1, 1, run.substr(0, 3000) + "\n第二行"); }},
        {"a line break far into a run", run,
         [&](DataSource& s) { setCellText(s, 1, 1, run.substr(0, 100'000) + "\n第二行" + run.substr(100'000)); }},
        {"the size", fits, [](DataSource& s) { setBlockFontSize(s, 1, 1, 1, 1, 45); }},
        {"the face", fits, [](DataSource& s) { setBlockFontName(s, 1, 1, 1, 1, "黑体"); }},
        {"the weight", fits, [](DataSource& s) { setBlockFontStyle(s, 1, 1, 1, 1, GridBold); }},
        {"the width", fits, [](DataSource& s) { setColumnWidth(s, 1, 1, 200); }},
        {"the height", fits, [](DataSource& s) { setRowHeight(s, 1, 1, 60); }},
        {"the margin", fits, [](DataSource& s) { setBlockMargin(s, 1, 1, 1, 1, 40); }},
        {"a password", fits, [](DataSource& s) { setBlockPasswordInput(s, 1, 1, 1, 1, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setTableSize(ds, 0, 0);   // a new cell each time
        setTableSize(ds, 1, 1);
        setRowHeight(ds, 1, 1, 120);
        const QImage before = drawn(c.text);
        EXPECT_EQ(before, drawn());
        c.change(ds);
        const QImage after = drawn();
        EXPECT_TRUE(hasInk(after));
        EXPECT_NE(before, after);
    }
}

// On paper a row grows to hold its texts whole; a text longer than any row
// makes its row as high as a row may be, shows its first lines there, and
// the rows after it print on the pages that follow.
TEST_F(CellTextTest, OnPaperALongTextsRowGrowsAsFarAsARowMay)
{
    setTableSize(ds, 3, 2);
    setCellText(ds, 1, 1, "姓名");
    setCellText(ds, 2, 1, "代表一");
    setCellText(ds, 2, 2, digits(200'000));
    setCellText(ds, 3, 1, "代表二");
    ScriptedInteraction ui;
    ui.answerPrintPreview();
    ASSERT_EQ(printPreview(w.表格1), PreviewClosed);
    ASSERT_EQ(1u, ui.renderedGrids().size());
    const ScriptedInteraction::RenderedGrid& printed = ui.renderedGrids().front();
    // Taller than a sheet, the row takes a page of its own.
    EXPECT_EQ(3, printed.pdfPages);
    ASSERT_EQ(3u, printed.pages.size());
    EXPECT_EQ(TextList{"姓名"}, printed.pages[0]);
    ASSERT_EQ(2u, printed.pages[1].size());
    EXPECT_TEXT_EQ("代表一", printed.pages[1][0]);
    EXPECT_TRUE(printed.pages[1][1] == digits(200'000)) << "the long text is drawn";
    EXPECT_EQ(TextList{"代表二"}, printed.pages[2]);
    EXPECT_EQ(60, ds.document().rowHeight(2)) << "on screen the row keeps its height";
}

} // namespace
