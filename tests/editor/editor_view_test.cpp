// The editor's grid at every size of its window: scrolled to its end both
// ways it shows the document's last column and row whole with their texts,
// and wherever it is scrolled it paints every column and row it has room
// for, a column or row of the least width among them.
#include "tests/editor/editor_fixture.h"
#include "tests/support/grid_shown.h"

namespace {

constexpr int kRows = 40, kColumns = 14;
constexpr int kGreen = 0x00FF00;
constexpr QRgb kShownGreen = 0xFF00FF00;

class EditorViewTest : public EditorTest {
protected:
    // One header row and column; widths and heights that leave a scrolled
    // line mostly under the header ones at many places of the bars; all
    // lines drawn; the last row and the last column green, the last wide
    // column's cells and the last row's holding a text. `narrow` (0: none)
    // is a column and the row of that number made as thin as a length may
    // be, which shows no pixel.
    void build(int narrow)
    {
        open();
        setTableSize(doc(), kRows, kColumns);
        setHeaderRowCount(doc(), 1);
        setHeaderColumnCount(doc(), 1);
        setColumnWidth(doc(), 1, 1, 330);
        setRowHeight(doc(), 1, 1, 130);
        for (int c = 2; c <= kColumns; ++c)
            setColumnWidth(doc(), c, 1, 240 + 97 * (c % 4));
        for (int r = 2; r <= kRows; ++r)
            setRowHeight(doc(), r, 1, 90 + 61 * (r % 3));
        if (narrow > 0) {
            setColumnWidth(doc(), narrow, 1, 1);
            setRowHeight(doc(), narrow, 1, 1);
        }
        lastColumn = narrow == kColumns ? kColumns - 1 : kColumns;
        lastRow = narrow == kRows ? kRows - 1 : kRows;
        addBlockLines(doc(), 1, 1, kRows, kColumns, GridAllLines);
        setBlockBackground(doc(), lastRow, 1, 1, kColumns, kGreen);
        setBlockBackground(doc(), 1, lastColumn, kRows, 1, kGreen);
        for (int r = 1; r <= kRows; ++r)
            setCellText(doc(), r, lastColumn, "末列" + toText(r));
        for (int c = 1; c <= kColumns; ++c)
            setCellText(doc(), lastRow, c, "末行" + toText(c));
        select(1, 1);
    }
    void resize(int width, int height)
    {
        QtObjects::container(*editor)->window()->resize(width, height);
        processEvents();
    }
    // The last row (`acrossTheLastRow`) or the last column is painted green
    // from the header lines' end to its far end or the view's.
    testing::AssertionResult paintedToItsEnd(bool acrossTheLastRow)
    {
        GridView* view = gridViewOf(editor->表格1);
        const QRect corner = view->placeOfCell(1, 1), last = view->placeOfCell(lastRow, lastColumn);
        const QSize area = view->viewport()->size();
        if (acrossTheLastRow)
            return paintedAlong(editor->表格1, true, last.center().y(), corner.right() + 2,
                                std::min(last.right(), area.width()), kShownGreen);
        return paintedAlong(editor->表格1, false, last.center().x(), corner.bottom() + 2,
                            std::min(last.bottom(), area.height()), kShownGreen);
    }

    int lastRow = kRows, lastColumn = kColumns;
};

TEST_F(EditorViewTest, ScrolledToTheEndAtEverySizeTheLastColumnAndRowShowWhole)
{
    for (const int narrow : {0, 7, kColumns}) {
        SCOPED_TRACE("narrow line " + std::to_string(narrow));
        build(narrow);
        for (int width = 700; width <= 900; width += 5) {
            SCOPED_TRACE("window " + std::to_string(width));
            resize(width, width - 250);
            scrollGridToEnd(editor->表格1);
            EXPECT_TRUE(showsWholeCell(editor->表格1, lastRow, lastColumn, true));
            EXPECT_TRUE(showsWholeCell(editor->表格1, 1, lastColumn, true)) << "its header row's cell";
            EXPECT_TRUE(showsWholeCell(editor->表格1, lastRow, 1, true)) << "its header column's cell";
            EXPECT_TRUE(showsWholeCell(editor->表格1, kRows, kColumns, false));
            EXPECT_TRUE(paintedToItsEnd(true)) << "the last row";
            EXPECT_TRUE(paintedToItsEnd(false)) << "the last column";
        }
        closeWindow(*editor);
        processEvents();
    }
}

TEST_F(EditorViewTest, WhereverTheBarsStandEveryLineInSightIsPainted)
{
    build(7);
    resize(780, 540);
    scrollGridToEnd(editor->表格1);
    GridView* view = gridViewOf(editor->表格1);
    // Each bar moves while the other stays at its end.
    for (const bool across : {true, false}) {
        QScrollBar* bar = across ? view->horizontalScrollBar() : view->verticalScrollBar();
        const int end = bar->maximum();
        ASSERT_GT(end, 0);
        for (int value = 0; value <= end; value += 2) {
            bar->setValue(value);
            EXPECT_TRUE(paintedToItsEnd(across)) << "scrolled by " << value;
        }
        bar->setValue(end);
    }
}

} // namespace
