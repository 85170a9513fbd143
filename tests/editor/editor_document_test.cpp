// The editor's documents: new, open, save, the save question, the modified
// flag and the commands on rows, columns, blocks and the whole document.
#include "common/program/clipboard.h"
#include "common/internal/qt_objects.h"
#include "common/program/library.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/shown_pictures.h"
#include "tests/support/special_files.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

using EditorDocumentTest = EditorTest;

TEST_F(EditorDocumentTest, EveryOpeningStartsUntitledAndUnmodified)
{
    // Both values are set to leftovers before open(), so the checks below show that opening resets
    // the caption, flag and name rather than finding them clear already.
    modifiedFlag = 1;
    currentFileName = "旧.grd";
    open();
    EXPECT_TEXT_EQ("Tabrel", editor->caption());
    EXPECT_EQ(0, modifiedFlag);
    EXPECT_TEXT_EQ("", currentFileName);
    EXPECT_EQ(0, tableRowCount(doc()));   // no table until New or Open
    // Of the 30 items, 23 are buttons (counted in the next test) and 7 are separators; the last
    // item, index 29, is one of the separators.
    EXPECT_EQ(30, editor->工具条1.itemCount());
    EXPECT_TEXT_EQ("禁填", editor->工具条1.buttonCaption(27));
    EXPECT_TRUE(editor->工具条1.isSeparator(29));

    // The grid fills the window below the tool bar.
    editor->setWidth(600);
    editor->setHeight(400);
    processEvents();
    // The grid keeps a 5-pixel margin at left and right and starts 40 pixels down; with a client
    // width of 590 it is 580 wide, and its height runs from 40 down to the client area's bottom
    // edge.
    EXPECT_EQ(5, editor->表格1.left());
    EXPECT_EQ(40, editor->表格1.top());
    EXPECT_EQ(windowClientWidth(*editor) - 10, editor->表格1.width());
    EXPECT_EQ(windowClientHeight(*editor) - 40, editor->表格1.height());
}

TEST_F(EditorDocumentTest, EveryToolBarButtonHasALegiblePictureOverItsCaption)
{
    open();
    // A window wide enough for every button: the bar spans it.
    editor->setWidth(1000);
    // The resize is only laid out once events run, so pictures are checked after processEvents.
    processEvents();
    int buttons = 0;
    for (int n = 0; n < editor->工具条1.itemCount(); ++n)
        if (!editor->工具条1.isSeparator(n)) {
            EXPECT_TRUE(showsPictureAndCaption(editor->工具条1, n, 20));
            ++buttons;
        }
    // 30 items minus the 7 separators leave 23; a lower count means the loop missed or mistook an
    // item.
    EXPECT_EQ(buttons, 23);
}

TEST_F(EditorDocumentTest, SaveAsksForANameOnceAndSaveAsRenamesTheDocument)
{
    open();
    chooseMenuItem(editor->新建);
    // A new document is 50 rows by 10 columns and starts unmodified, the baseline the
    // save-question cases count against.
    EXPECT_EQ(50, tableRowCount(doc()));
    EXPECT_EQ(10, tableColumnCount(doc()));
    EXPECT_EQ(0, modifiedFlag);

    setCellText(doc(), 1, 1, "甲");
    // The answer is queued before the command; 保存 on an untitled document must use it, 另存为 then
    // takes the next queued one.
    person.answerFile(true, path("一.grd"));
    chooseMenuItem(editor->保存);
    EXPECT_TRUE(person.lastFileRequest().save);
    EXPECT_TEXT_EQ("请输入欲保存到的表格文件名：", person.lastFileRequest().title);
    EXPECT_TEXT_EQ("表格文件(*.grd)|*.grd", person.lastFileRequest().filter);
    EXPECT_TEXT_EQ(path("一.grd"), currentFileName);

    person.answerFile(true, path("二.grd"));
    chooseMenuItem(editor->另存为);
    EXPECT_TEXT_EQ("请输入欲另存到的表格文件名：", person.lastFileRequest().title);
    EXPECT_TEXT_EQ(path("二.grd"), currentFileName);

    // The next save writes to the new name without a dialog.
    select(2, 2);
    // Button 28 only marks the document, so the 保存 that follows has no dialog answer queued and
    // must write straight to 二.grd; reloading that file shows 甲, typed before both saves.
    pressToolButton(editor->工具条1, 28);   // 复原: a change of the document
    EXPECT_EQ(1, modifiedFlag);
    chooseMenuItem(editor->保存);
    EXPECT_EQ(0, modifiedFlag);
    // The scratch window and data source keep the reload apart from the editor's own document.
    Window scratch{"scratch", {0, 0, 10, 10}, ""};
    DataSource saved{scratch, "saved"};
    ASSERT_TRUE(loadGridFile(saved, path("二.grd")));
    EXPECT_TEXT_EQ("甲", cellText(saved, 1, 1));

    // A cancelled save-as changes nothing.
    person.answerFile(false);
    chooseMenuItem(editor->另存为);
    EXPECT_TEXT_EQ(path("二.grd"), currentFileName);
}

// What each answer to the save question does to the command that asked it.
struct QuestionCase {
    const char* name;
    int answer;
    // answer() queues a file answer only for Yes, so this field matters for no other answer.
    bool fileDialogOk;   // only for Yes on an untitled document
    // Whether New, Exit, the close box or Open goes on after the question has been answered.
    bool callerGoesOn;
};
// Lets gtest name a failing case by its name instead of dumping its bytes.
void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }

class SaveQuestionTest : public EditorTest, public testing::WithParamInterface<QuestionCase> {
protected:
    // An untitled, modified document of 50 rows.
    void modifiedDocument()
    {
        open();
        chooseMenuItem(editor->新建);
        // One row inserted makes 51 rows and sets the flag, so afterwards 51 rows mean the caller
        // stopped and 50 mean New went on.
        select(1, 1);
        chooseMenuItem(editor->插入行);
        ASSERT_EQ(1, modifiedFlag);
    }
    void answer()
    {
        const QuestionCase& c = GetParam();
        person.answerMessage(c.answer);
        if (c.answer == AnswerYes)
            person.answerFile(c.fileDialogOk, path("存.grd"));
    }
};

TEST_P(SaveQuestionTest, NewAndExitAndTheCloseBoxGoOnOnlyAsAnswered)
{
    const QuestionCase& c = GetParam();
    modifiedDocument();
    answer();
    chooseMenuItem(editor->新建);
    // New that goes on swaps the 51-row document for a fresh 50-row one; a stopped New keeps the
    // modified one.
    EXPECT_EQ(c.callerGoesOn ? 50 : 51, tableRowCount(doc()));
    EXPECT_TEXT_EQ("文件已经被修改，是否保存？", person.messages().at(0).text);
    EXPECT_TEXT_EQ("询问", person.messages().at(0).caption);
    EXPECT_EQ(BoxYesNoCancel | IconQuestion, person.messages().at(0).boxKind);

    // After a New that went on the document is clean, so a row is inserted to make Exit ask again;
    // after a stopped New it only grows and stays modified.
    chooseMenuItem(editor->插入行);
    answer();
    chooseMenuItem(editor->退出);
    EXPECT_EQ(!c.callerGoesOn, editorOpen());

    // An Exit that went on closed the editor, so a fresh modified document is built for the close
    // box; otherwise the same window still holds its changes.
    if (!editorOpen())
        modifiedDocument();
    answer();
    pressCloseBox(*editor);
    processEvents();
    EXPECT_EQ(!c.callerGoesOn, editorOpen());
}

TEST_P(SaveQuestionTest, OpenGoesOnOnlyAsAnswered)
{
    const QuestionCase& c = GetParam();
    const Text other = tableFile("别.grd", 3, "别");
    modifiedDocument();
    answer();
    // A stopped open never shows a file dialog, so its answer is queued only when the open goes
    // on; for YesAndSaved it lines up behind the save dialog's answer.
    if (c.callerGoesOn)
        person.answerFile(true, other);
    chooseMenuItem(editor->打开);
    EXPECT_EQ(c.callerGoesOn ? 3 : 51, tableRowCount(doc()));
    // The modified document was never named, so a stopped open leaves the name empty.
    EXPECT_TEXT_EQ(c.callerGoesOn ? other : "", currentFileName);
}

// Cancel stops, No goes on unsaved, Yes with a cancelled dialog stops, Yes with a save goes on.
INSTANTIATE_TEST_SUITE_P(Answers, SaveQuestionTest,
                         testing::Values(QuestionCase{"Cancel", AnswerCancel, false, false},
                                         QuestionCase{"No", AnswerNo, false, true},
                                         QuestionCase{"YesThenCancelledDialog", AnswerYes, false, false},
                                         QuestionCase{"YesAndSaved", AnswerYes, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorDocumentTest, AFailedSaveKeepsTheChangesAndStopsTheCaller)
{
    open();
    chooseMenuItem(editor->新建);
    chooseMenuItem(editor->插入行);
    // A path under a directory that is never created; the checks below expect every save to it to
    // fail.
    const Text unreachable = path("无此目录\\表.grd");

    // Answers are consumed in order: first the file dialog, then OK on the failure box.
    person.answerFile(true, unreachable).answerMessage(AnswerOk);
    chooseMenuItem(editor->保存);
    EXPECT_EQ(1, modifiedFlag);
    EXPECT_TEXT_EQ("", currentFileName);
    // Only the failure report appears; 保存 on an untitled document asks for a name, not the save
    // question.
    ASSERT_EQ(1u, person.messages().size());
    EXPECT_TEXT_EQ("保存文件失败！", person.messages()[0].text);
    EXPECT_EQ(BoxOk | IconStop, person.messages()[0].boxKind);

    // Closing asks again; a save that fails then keeps the window and its changes.
    person.answerMessage(AnswerYes).answerFile(true, unreachable).answerMessage(AnswerOk);
    pressCloseBox(*editor);
    processEvents();
    EXPECT_TRUE(editorOpen());
    // The row inserted before the first save is still there: the failed save kept the changes.
    EXPECT_EQ(51, tableRowCount(doc()));
    EXPECT_EQ(1, modifiedFlag);

    person.answerMessage(AnswerYes).answerFile(true, unreachable).answerMessage(AnswerOk);
    chooseMenuItem(editor->新建);
    // New stops as well, so the 51-row document stays.
    EXPECT_EQ(51, tableRowCount(doc()));
}

TEST_F(EditorDocumentTest, AFailedOpenKeepsTheDocumentAndItsName)
{
    const Text good = tableFile("好.grd", 4, "好");
    // A file with text that is not a table, the first of the files that must be refused.
    ASSERT_TRUE(writeFile(path("坏.grd"), "not a table"));
    open();
    person.answerFile(true, good);
    chooseMenuItem(editor->打开);
    EXPECT_TEXT_EQ(good, currentFileName);
    EXPECT_EQ(0, modifiedFlag);
    EXPECT_TEXT_EQ("请输入欲打开的表格文件名：", person.lastFileRequest().title);
    EXPECT_FALSE(person.lastFileRequest().save);

    // A file that is no regular file is refused at once, never waited on.
    TextList bad{path("坏.grd")};
    // bad already holds one entry, so the special files are named special1.grd, special2.grd and
    // so on.
    for (const SpecialFile& kind : specialFiles()) {
        const Text name = "special" + toText(static_cast<int>(bad.size())) + ".grd";
        ASSERT_TRUE(kind.make(directory.file(QString::fromStdString(name))));
        bad.push_back(path(name));
    }
    for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(gbkToUtf8(bad[i]));
        person.answerFile(true, bad[i]).answerMessage(AnswerOk);
        {
            // The guard's scope covers just the open command and is labelled with the file being
            // opened.
            HangGuard guard("opening " + gbkToUtf8(bad[i]));
            chooseMenuItem(editor->打开);
        }
        // Messages accumulate, so after the i-th bad file there are exactly i+1, one failure
        // report per file.
        ASSERT_EQ(i + 1, person.messages().size());
        EXPECT_TEXT_EQ("打开文件失败！", person.messages().at(i).text);
        EXPECT_TEXT_EQ("错误", person.messages().at(i).caption);
        // After each refusal the good document stays as it was: its name, its clean flag and its
        // first cell.
        EXPECT_TEXT_EQ(good, currentFileName);
        EXPECT_EQ(0, modifiedFlag);
        EXPECT_TEXT_EQ("好", cellText(doc(), 1, 1));
    }
}

TEST_F(EditorDocumentTest, ViewingCommandsLeaveTheFlagAndPrintSettingsSetIt)
{
    open();
    chooseMenuItem(editor->新建);
    setCellText(doc(), 1, 1, "甲");
    select(1, 1);
    chooseMenuItem(editor->复制);
    EXPECT_EQ(1, findText(clipboardText(), "甲")) << gbkToUtf8(clipboardText());
    chooseMenuItem(editor->比例200);
    EXPECT_EQ(200, editor->表格1.zoom());
    chooseMenuItem(editor->比例50);
    EXPECT_EQ(50, editor->表格1.zoom());
    chooseMenuItem(editor->等宽);
    person.answerPrintPreview();
    chooseMenuItem(editor->打印预览);
    person.answerPageSetup(false);
    chooseMenuItem(editor->打印设置);
    person.answerPageSetup(false);
    // The refused page setup stops the print before anything is drawn.
    chooseMenuItem(editor->打印);   // cancelled: nothing printed
    EXPECT_EQ(0, modifiedFlag);
    // Only the preview rendered a grid; the cancelled print rendered none.
    EXPECT_EQ(1u, person.renderedGrids().size());

    PageSetup landscape;
    landscape.landscape = true;
    person.answerPageSetup(true, landscape);
    chooseMenuItem(editor->打印设置);
    // A confirmed page setup counts as a change and is stored in the document.
    EXPECT_EQ(1, modifiedFlag);
    EXPECT_TRUE(doc().document().pageSetup().landscape);

    // Cleared so that the print's own confirmed page setup can be seen to set it again.
    modifiedFlag = 0;
    person.answerPageSetup(true, landscape).answerGridPrint(true);
    chooseMenuItem(editor->打印);
    EXPECT_EQ(1, modifiedFlag);
    EXPECT_TRUE(person.messages().empty());

    // A print that fails is reported.
    person.answerPageSetup(true, landscape).answerGridPrint(false).answerMessage(AnswerOk);
    chooseMenuItem(editor->打印);
    EXPECT_TEXT_EQ("打印失败！", person.messages().at(0).text);
    // So is one started from the preview.
    person.answerPrintPreview(PreviewPrintFailed).answerMessage(AnswerOk);
    chooseMenuItem(editor->打印预览);
    // The earlier failed print left the first message, so the preview's report is the second.
    ASSERT_EQ(person.messages().size(), 2u);
    EXPECT_TEXT_EQ("打印失败！", person.messages().back().text);
}

TEST_F(EditorDocumentTest, RowsColumnsHeightsAndHeaders)
{
    open();
    chooseMenuItem(editor->新建);
    setCellText(doc(), 3, 5, "三");
    select(3, 2);
    chooseMenuItem(editor->插入行);
    EXPECT_EQ(51, tableRowCount(doc()));
    // The row is inserted at the selected row 3, pushing 三 from row 4's place: (3,5) becomes
    // (4,5).
    EXPECT_TEXT_EQ("三", cellText(doc(), 4, 5));
    EXPECT_EQ(1, modifiedFlag);
    chooseMenuItem(editor->插入列);
    EXPECT_EQ(11, tableColumnCount(doc()));
    // select takes row, column, row count, column count: rows 1-2 and columns 1-3, so 51-2=49 rows
    // and 11-3=8 columns; 三 moved from (4,6) after the column insert to (2,3).
    select(1, 1, 2, 3);
    chooseMenuItem(editor->删除行);
    chooseMenuItem(editor->删除列);
    EXPECT_EQ(49, tableRowCount(doc()));
    EXPECT_EQ(8, tableColumnCount(doc()));
    EXPECT_TEXT_EQ("三", cellText(doc(), 2, 3));

    // Heights and widths: only a confirmed number above 0.
    modifiedFlag = 0;
    select(2, 2, 2, 1);
    // 0 and -5 are refused and the 80 is cancelled, so none of the three commands changes a height
    // and row 2 keeps 60.
    person.answerInput(true, "0").answerInput(true, "-5").answerInput(false, "80");
    chooseMenuItem(editor->置行高);
    chooseMenuItem(editor->置行高);
    chooseMenuItem(editor->置行高);
    EXPECT_EQ(0, modifiedFlag);
    EXPECT_EQ(60, doc().document().rowHeight(2));
    // 80 goes to the marked rows 2 and 3 and 450 to column 2; row 4, outside the block, keeps 60.
    person.answerInput(true, "80").answerInput(true, "450");
    chooseMenuItem(editor->置行高);
    chooseMenuItem(editor->置列宽);
    EXPECT_EQ(80, doc().document().rowHeight(3));
    EXPECT_EQ(60, doc().document().rowHeight(4));
    EXPECT_EQ(450, doc().document().columnWidth(2));
    EXPECT_EQ(1, modifiedFlag);
    // The last recorded call is the column-width prompt, whose unit is 0.1 millimetre.
    const auto inputs = person.calls();
    EXPECT_TEXT_EQ("请输入新列宽（单位0.1毫米）", inputs.back().text);

    // Header counts: any whole number, 0 included; a cancel changes nothing.
    person.answerInput(true, "2").answerInput(true, "1").answerInput(true, "0").answerInput(false);
    chooseMenuItem(editor->置表头行数);
    chooseMenuItem(editor->置表头列数);
    EXPECT_EQ(2, headerRowCount(doc()));
    EXPECT_EQ(1, headerColumnCount(doc()));
    chooseMenuItem(editor->置表头行数);
    chooseMenuItem(editor->置表头列数);
    EXPECT_EQ(0, headerRowCount(doc()));
    EXPECT_EQ(1, headerColumnCount(doc()));
}

// What the editor writes, it opens: through every command that changes the
// header counts, they stay within what a grid file holds, and each state
// saved opens again as it was.
TEST_F(EditorDocumentTest, HeaderCountsAtTheirLimitsAreSavedAndOpenedAgain)
{
    constexpr int kRows = grid_limits::kMaxRows, kColumns = grid_limits::kMaxColumns;
    open();
    chooseMenuItem(editor->新建);
    person.answerFile(true, path("表头.grd"));
    chooseMenuItem(editor->另存为);
    auto headerCounts = [this](const Text& rows, const Text& columns) {
        person.answerInput(true, rows).answerInput(true, columns);
        chooseMenuItem(editor->置表头行数);
        chooseMenuItem(editor->置表头列数);
    };
    auto atFirstCell = [this](MenuItem& command, int times = 1) {
        for (int i = 0; i < times; ++i) {
            select(1, 1);
            chooseMenuItem(command);
        }
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        int headerRows, headerColumns;
    };
    // Counts past the limits are cut to them; inserting at the first cell keeps them at the limit,
    // deleting lowers one by one, and inserting two after that climbs back to the limit and no
    // further.
    const std::vector<Step> steps{
        {"header counts past the limits", [&] { headerCounts("2000000", "20000"); }, kRows, kColumns},
        {"a row inserted among them", [&] { atFirstCell(editor->插入行); }, kRows, kColumns},
        {"a column inserted among them", [&] { atFirstCell(editor->插入列); }, kRows, kColumns},
        {"a row deleted", [&] { atFirstCell(editor->删除行); }, kRows - 1, kColumns},
        {"two rows inserted", [&] { atFirstCell(editor->插入行, 2); }, kRows, kColumns},
        {"a column deleted", [&] { atFirstCell(editor->删除列); }, kRows, kColumns - 1},
        {"two columns inserted", [&] { atFirstCell(editor->插入列, 2); }, kRows, kColumns},
        {"header counts at the limits", [&] { headerCounts(toText(kRows), toText(kColumns)); }, kRows, kColumns},
        {"a row and a column inserted", [&] { atFirstCell(editor->插入行); atFirstCell(editor->插入列); }, kRows, kColumns},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(step.headerRows, headerRowCount(doc()));
        EXPECT_EQ(step.headerColumns, headerColumnCount(doc()));
        chooseMenuItem(editor->保存);
        // A clean flag shows the save succeeded before the file is opened again.
        ASSERT_EQ(0, modifiedFlag);
        // The live count is zeroed so the header rows seen after reopening can only come from the
        // file.
        setHeaderRowCount(doc(), 0);
        person.answerFile(true, path("表头.grd"));
        chooseMenuItem(editor->打开);
        // No message means neither a save question nor an open failure came up.
        EXPECT_TRUE(person.messages().empty());
        EXPECT_EQ(step.headerRows, headerRowCount(doc()));
        EXPECT_EQ(step.headerColumns, headerColumnCount(doc()));
    }
}

TEST_F(EditorDocumentTest, CutPasteMergeAndSplit)
{
    open();
    chooseMenuItem(editor->新建);
    setCellText(doc(), 1, 1, "甲");
    setCellText(doc(), 1, 2, "乙");
    select(1, 1, 1, 2);
    chooseMenuItem(editor->剪切);
    EXPECT_EQ(1, modifiedFlag);
    EXPECT_TEXT_EQ("", cellText(doc(), 1, 1));
    select(5, 3);
    chooseMenuItem(editor->粘贴);
    EXPECT_TEXT_EQ("甲", cellText(doc(), 5, 3));
    EXPECT_TEXT_EQ("乙", cellText(doc(), 5, 4));

    // Rows 2-3 by columns 2-3 are merged by button 11; one cell inside the merge is enough for
    // button 12 to split it.
    select(2, 2, 2, 2);
    pressToolButton(editor->工具条1, 11);   // 合并
    ASSERT_EQ(1u, doc().document().merges().size());
    select(2, 2);
    pressToolButton(editor->工具条1, 12);   // 分解
    EXPECT_TRUE(doc().document().merges().empty());
}

// The commands on a block take the block the person marked with Shift and
// a click or Shift and the arrow keys.
TEST_F(EditorDocumentTest, ABlockMarkedWithShiftIsWhatTheCommandsTake)
{
    open();
    chooseMenuItem(editor->新建);
    clickGridCell(editor->表格1, 2, 2);
    // A Shift-click at (3,4) after (2,2) marks 2 rows by 3 columns, the first expected block.
    clickGridCell(editor->表格1, 3, 4, true);
    pressToolButton(editor->工具条1, 11);   // 合并
    clickGridCell(editor->表格1, 6, 3);
    QWidget* grid = QtObjects::widget(editor->表格1);
    // From (6,3), Shift-Left twice reaches column 1 and Shift-Down row 7: 2 rows by 3 columns from
    // (6,1).
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Down})
        QTest::keyClick(grid, key, Qt::ShiftModifier);
    pressToolButton(editor->工具条1, 11);
    EXPECT_EQ(doc().document().merges(), (std::vector<GridBlock>{{2, 2, 2, 3}, {6, 1, 2, 3}}));
}

TEST_F(EditorDocumentTest, AddedDataIsAppendedAndTheScratchDocumentEmptied)
{
    const Text added = tableFile("加.grd", 3, "加");
    ASSERT_TRUE(writeFile(path("坏.grd"), "x"));
    open();
    chooseMenuItem(editor->新建);
    person.answerFile(true, path("坏.grd")).answerMessage(AnswerOk);
    chooseMenuItem(editor->添加数据);
    EXPECT_TEXT_EQ("打开欲添加文件失败！", person.messages().at(0).text);
    // The failed add leaves the 50 rows and the clean flag untouched.
    EXPECT_EQ(50, tableRowCount(doc()));
    EXPECT_EQ(0, modifiedFlag);

    person.answerFile(true, added);
    chooseMenuItem(editor->添加数据);
    EXPECT_TEXT_EQ("请输入欲添加进来的表格文件名：", person.lastFileRequest().title);
    // The 3 added rows follow the 50, so the first added row is row 51.
    EXPECT_EQ(53, tableRowCount(doc()));
    EXPECT_TEXT_EQ("加", cellText(doc(), 51, 1));
    EXPECT_EQ(1, modifiedFlag);
    // After the append 数据源2 is cut back to one row and one column.
    EXPECT_EQ(1, tableRowCount(editor->数据源2));
    EXPECT_EQ(1, tableColumnCount(editor->数据源2));
}

TEST_F(EditorDocumentTest, ThePersonsEditMarksTheDocument)
{
    open();
    chooseMenuItem(editor->新建);
    editor->表格1.select({2, 2, 1, 1});
    auto* view = static_cast<QAbstractScrollArea*>(QtObjects::widget(editor->表格1));
    // Typing starts a line edit inside the viewport; Return commits its text to the cell.
    QTest::keyClick(view, 'a');
    QLineEdit* edit = view->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TEXT_EQ("a", cellText(doc(), 2, 2));
    EXPECT_EQ(1, modifiedFlag);
}

TEST_F(EditorDocumentTest, TheGridsRightButtonOffersTheEditMenu)
{
    open();
    chooseMenuItem(editor->新建);
    select(2, 2, 2, 2);
    auto* view = static_cast<QAbstractScrollArea*>(QtObjects::widget(editor->表格1));
    // The first right-click gets an empty answer and changes nothing; the second picks 组合, which
    // merges the marked block.
    person.answerPopupMenu("").answerPopupMenu("组合");
    pressMouse(view->viewport(), view->viewport()->rect().center(), RightButton);
    EXPECT_TRUE(doc().document().merges().empty());
    EXPECT_EQ(0, modifiedFlag);
    pressMouse(view->viewport(), view->viewport()->rect().center(), RightButton);
    EXPECT_EQ(1u, doc().document().merges().size());
    EXPECT_EQ(1, modifiedFlag);
    // The last recorded call is the popup offering the 编辑 menu.
    EXPECT_TEXT_EQ("&E.编辑", person.calls().back().text);
}

class ConversionTest : public EditorTest {
protected:
    void SetUp() override { addConversionLibrary(); }
};

TEST_F(ConversionTest, EveryCellGoesToBig5AndBack)
{
    open();
    chooseMenuItem(editor->新建);
    setHeaderRowCount(doc(), 1);
    setCellText(doc(), 1, 1, "会议代表");   // a header cell too
    setCellText(doc(), 50, 10, "代表 A1");
    setCellText(doc(), 2, 2, "abc 123");
    chooseMenuItem(editor->简体到繁体);
    EXPECT_EQ(1, modifiedFlag);
    // The converted texts differ yet keep their length, as each character stays two bytes; plain
    // ASCII passes unchanged.
    EXPECT_NE(Text("会议代表"), cellText(doc(), 1, 1));
    EXPECT_EQ(textLength("会议代表"), textLength(cellText(doc(), 1, 1)));
    EXPECT_NE(Text("代表 A1"), cellText(doc(), 50, 10));
    EXPECT_TEXT_EQ("abc 123", cellText(doc(), 2, 2));
    chooseMenuItem(editor->繁体到简体);
    EXPECT_TEXT_EQ("会议代表", cellText(doc(), 1, 1));
    EXPECT_TEXT_EQ("代表 A1", cellText(doc(), 50, 10));
}

TEST_F(EditorDocumentTest, WithoutTheConversionLibraryNothingChangesAndThePersonIsTold)
{
    // With the library already in the process, the missing-library report cannot be reached.
    if (conversionLibraryLoaded())
        GTEST_SKIP() << "the conversion library is loaded in this process already";
    open();
    chooseMenuItem(editor->新建);
    setCellText(doc(), 1, 1, "会议");
    setCellText(doc(), 3, 4, "A1");
    // One OK is queued before each command for its report.
    for (MenuItem* item : {&editor->简体到繁体, &editor->繁体到简体}) {
        person.answerMessage(AnswerOk);
        chooseMenuItem(*item);
    }
    EXPECT_EQ(2u, person.messages().size());
    for (const auto& m : person.messages()) {
        EXPECT_TEXT_EQ("找不到汉字编码转换支持库，无法转换！", m.text);
        EXPECT_EQ(BoxOk | IconStop, m.boxKind);
    }
    EXPECT_TEXT_EQ("会议", cellText(doc(), 1, 1));
    EXPECT_TEXT_EQ("A1", cellText(doc(), 3, 4));
    // Neither command marks the document when nothing was converted.
    EXPECT_EQ(0, modifiedFlag);
}

TEST_F(ConversionTest, ConvertingATableWithoutRowsStillMarksIt)
{
    open();
    // Without New there is no table, yet the conversion still sets the flag.
    chooseMenuItem(editor->繁体到简体);
    EXPECT_EQ(0, tableRowCount(doc()));
    EXPECT_EQ(1, modifiedFlag);
}

} // namespace
