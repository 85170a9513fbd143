// Page 4: seating templates shared by all meetings and the meeting's five
// seating charts, stored as grid documents in 自制模板.
#include "desk/main_window.h"
#include "state/globals.h"
#include "desk/seating_charts.h"

namespace {

// The text after the last "\" (the whole text without one).
Text afterLastBackslash(const Text& text)
{
    // findTextReverse gives a negative number when there is no backslash. Otherwise midText takes
    // everything after it; for example, "D:\t\hall.grd" gives "hall.grd".
    const int slash = findTextReverse(text, "\\");
    return slash < 0 ? text : midText(text, slash + 1, textLength(text));
}

} // namespace

// The template list and its buttons start hidden and disabled, and only a check of 增删模板 enables
// them. The dialog opens .grd files, which onAddTemplateClick reads into 数据源1.
void MainWindow::wireSeatingPage()
{
    大会座次模板.setPlaceholder("选择大会座次模板");
    大会座次表.setPlaceholder("选择大会座次表");
    大会座次模板.setVisible(false);
    增加模板.setDisabled(true);
    删除模板.setDisabled(true);
    分组框17.setDisabled(true);
    导入模板对话框.kind = CommonDialog::FileOpen;
    导入模板对话框.filter = "模板文件(*.grd)";
    导入模板对话框.fileName = "*.grd";
    导入模板对话框.defaultExtension = "grd";
    增删模板.clicked = [this] { onEditTemplatesToggle(); };
    增加模板.clicked = [this] { onAddTemplateClick(); };
    删除模板.clicked = [this] { onDeleteTemplateClick(); };
    大会座次模板.selectionChanged = [this] { onTemplateSelected(); };
    大会座次表.selectionChanged = [this] { onSeatingChartSelected(); };
    新建座次表.clicked = [this] { onNewSeatingChartClick(); };
    保存座次表.clicked = [this] { onSaveSeatingChartClick(); };
    删除座次表.clicked = [this] { onDeleteSeatingChartClick(); };
    删除表格.clicked = [this] { onDeleteChartCheckClick(); };
    表格1.mouseUp = [this](int button) { onSeatGridMouseUp(button); };
    修改标题.clicked = [this] { onSetChartTitleClick(); };
    打印预览.clicked = [this] { onChartPreviewClick(); };
}

// Each shared template, a row with 会议编号 0, becomes an item carrying its 模板id.
void MainWindow::fillSharedTemplateCombo()
{
    大会座次模板.clearItems();
    int rs = querySql(外部数据库1, "select * from 自制模板 where 会议编号=0");
    for (recordMoveFirst(rs); !recordSetAtEnd(rs); recordMoveNext(rs))
        大会座次模板.addItem(readField(rs, "模板名称").text(), readField(rs, "模板id").number());
    closeRecordSet(rs);
}

// Five empty slots of value 0 come first, then each chart of the meeting is written into slot
// 表格次序-1; for example, 表格次序 3 fills index 2. Slots that no row names stay free with value 0.
void MainWindow::fillSeatingChartSlots()
{
    大会座次表.clearItems();
    for (int k = 0; k < 5; ++k)
        大会座次表.addItem("", 0);
    int rs = querySql(外部数据库1, "select * from 自制模板  where  会议编号=" + currentMeetingText() + "  order by 表格次序");
    for (recordMoveFirst(rs); !recordSetAtEnd(rs); recordMoveNext(rs))
        大会座次表.setItem(readField(rs, "表格次序").number() - 1, readField(rs, "模板名称").text(),
                        readField(rs, "模板id").number());
    closeRecordSet(rs);
}

// Checking 增删模板 swaps the template list in for the chart list and enables the template units. The
// chart units stay disabled while templates are edited or 数据锁定 is checked. 删除座次表 is disabled on
// every switch and only 删除表格's check enables it again.
void MainWindow::onEditTemplatesToggle()
{
    const bool templates = 增删模板.checked(), locked = 数据锁定.checked();
    大会座次模板.setVisible(templates);
    大会座次表.setVisible(!templates);
    for (Unit* unit : std::initializer_list<Unit*>{&增加模板, &删除模板, &分组框17})
        unit->setDisabled(!templates);
    // A switch never releases what the data lock holds.
    for (Unit* unit : std::initializer_list<Unit*>{&删除表格, &新建座次表, &保存座次表})
        unit->setDisabled(templates || locked);
    删除座次表.setDisabled(true);
}

bool MainWindow::loadTemplateBytes(int templateId)
{
    // Cleared before loading, so 数据源1 counts as holding no chart unless the caller sets the id
    // after a successful load.
    openChartId_ = 0;
    int rs = querySql(外部数据库1, "select * from 自制模板 where 模板id=" + toText(templateId));
    recordMoveFirst(rs);
    // A document that does not load leaves nothing shown, never the last one.
    openChartDocument_ = readField(rs, "模板").bytes();
    const bool loaded = !recordSetAtEnd(rs) && tableFromBytes(数据源1, openChartDocument_);
    if (!loaded)
        setTableSize(数据源1, 0, 0);
    closeRecordSet(rs);
    return loaded;
}

// Imports a .grd file as a shared template. Its name is the file name after the last backslash,
// cut at its first dot when findText finds one past position 0. A file that the dialog or
// loadGridFile refuses leaves everything as it was.
void MainWindow::onAddTemplateClick()
{
    导入模板对话框.initialDirectory = programDirectory();
    if (!openCommonDialog(导入模板对话框) || !loadGridFile(数据源1, 导入模板对话框.fileName))
        return;
    // 数据源1 now holds the imported file, so no chart counts as open.
    openChartId_ = 0;
    Text name = afterLastBackslash(导入模板对话框.fileName);
    if (const int dot = findText(name, "."); dot > 0)
        name = leftText(name, dot - 1);
    if (!execSql(外部数据库1, "insert into 自制模板  (模板名称,模板) values ('" + sqlText(name) + "',?)",
                 tableToBytes(数据源1)))
        return;
    messageBox("成功加入模板！", BoxOk | IconInformation, "成功");
    fillSharedTemplateCombo();
    表格1.setDisabled(true);
    导入模板对话框.fileName = "";
}

// Deletes the selected template's row by its 模板id after confirmation, then disables the grid and
// relists the templates. Nothing happens when no template is selected.
void MainWindow::onDeleteTemplateClick()
{
    if (大会座次模板.currentIndex() < 0)
        return;
    if (messageBox("真的删除当前会场模板吗？\r\n删除的模板将不能恢复！", BoxOkCancel | IconExclamation, "警告")
        != AnswerOk)
        return;
    execSql(外部数据库1, "delete from 自制模板 where 模板id=" + toText(大会座次模板.currentValue()));
    表格1.setDisabled(true);
    fillSharedTemplateCombo();
}

void MainWindow::onTemplateSelected()
{
    表格1.setDataSourceName("数据源1");
    const bool loaded = loadTemplateBytes(大会座次模板.currentValue());
    表格1.setDisabled(true);
    // While templates are edited, picking one only shows it in the disabled grid.
    if (增删模板.checked())
        return;
    // A template that does not load cannot become a chart, because its grid is empty.
    if (!loaded) {
        大会座次模板.setVisible(false);
        messageBox("样表已损坏，不能由它生成座次表！", BoxOk, "提示");
        return;
    }
    // Takes the first free slot. With slots 1 and 2 taken and 3 free, k=3 gives slot 3; slot stays
    // 0 when all five hold a chart.
    int slot = 0;
    for (int k = 1; k <= 5 && slot == 0; ++k)
        if (大会座次表.itemValue(k - 1) == 0)
            slot = k;
    if (slot == 0) {
        大会座次模板.setVisible(false);
        messageBox("最多只能加入5张座次表！" + toText(大会座次表.itemCount()), BoxOk | IconInformation, "提示");
        return;
    }
    Text name = "？日上午大会座次表";
    const bool named = inputBox("请输入新建大会座次表的名称", "保存", name);
    // Only the text after the last backslash is kept as the name.
    name = afterLastBackslash(name);
    if (!named || name.empty()) {
        大会座次模板.setVisible(false);
        return;
    }
    // "0" is what 会议信息 holds for a free slot.
    if (name == "0") {
        大会座次模板.setVisible(false);
        messageBox("座次表不能命名为“0”，请换一个名称！", BoxOk, "提示");
        return;
    }
    表格1.setDisabled(false);
    // storeNewChart receives the slot number 1 to 5 and the template's bytes as the new chart's
    // document.
    if (!storeNewChart(外部数据库1, currentMeetingId, slot, name, tableToBytes(数据源1))) {
        messageBox("由样表生成座次表失败！", BoxOk | IconInformation, "失败");
        fillSeatingChartSlots();   // a slot another desk took meanwhile shows taken
        return;
    }
    messageBox("成功由样表生成座次表！", BoxOk | IconInformation, "成功");
    fillSeatingChartSlots();
    表格1.setDisabled(false);
    大会座次模板.setVisible(false);
}

// Only shows the template list. Picking an entry there creates the chart through
// onTemplateSelected.
void MainWindow::onNewSeatingChartClick()
{
    大会座次模板.setVisible(true);
    分组框17.setVisible(true);
    分组框16.setVisible(true);
    messageBox("请选择样表", BoxOk, "");
}

// Any picked-up seat is dropped first. A slot of value 0 is free, so the grid is disabled and the
// tree emptied. A chart that loads becomes the open chart and is passed to
// vacateSeatsOfNoDelegate. The tree then lists the delegates whose 表N column for slot N is '0';
// for example, slot index 2 queries 表3.
void MainWindow::onSeatingChartSelected()
{
    seatPickupName = "";
    seatPickupDelegateId = "";
    const int chart = 大会座次表.currentValue();
    if (chart == 0) {
        表格1.setDisabled(true);
        clearTree(树型框1);
        return;
    }
    表格1.setDataSourceName("数据源1");
    if (loadTemplateBytes(chart)) {
        openChartId_ = chart;
        vacateSeatsOfNoDelegate();
    }
    大会座次模板.setVisible(false);
    表格1.setDisabled(false);
    列表框2.clearItems();
    if (runDelegateQuery("select * from 代表信息 where 会议编号=" + currentMeetingText() + " and  表"
                         + toText(大会座次表.currentIndex() + 1) + "='0'  order  by  代表编号 "))
        fillDelegateTree();
}

// Header cells sit at row headerRowCount and column headerColumnCount, and body cells start one
// past them, as the save loop below shows.
Text MainWindow::seatLabel(int row, int column)
{
    return cellText(数据源1, row, headerColumnCount(数据源1)) + cellText(数据源1, headerRowCount(数据源1), column)
         + "列";
}

void MainWindow::onSaveSeatingChartClick()
{
    const int chart = 大会座次表.currentValue();
    if (大会座次表.currentIndex() < 0 || chart == 0)
        return;
    // Only the chart that was opened is written back into its slot: after
    // a template or the table cards were shown the document is another one.
    if (chart != openChartId_) {
        messageBox("保存文件失败！", BoxOk | IconInformation, "失败");
        return;
    }
    // The chart never disagrees with its delegates' seats.
    std::vector<ChartSeat> seats;
    // Body cells only, past the header counts. A cell is a seat when it has text and its font name
    // passes isSeatFace.
    for (int row = headerRowCount(数据源1) + 1; row <= tableRowCount(数据源1); ++row)
        for (int column = headerColumnCount(数据源1) + 1; column <= tableColumnCount(数据源1); ++column) {
            const Text face = cellFontName(数据源1, row, column);
            if (!cellText(数据源1, row, column).empty() && isSeatFace(face))
                seats.push_back({face, seatLabel(row, column)});
        }
    const Bytes document = tableToBytes(数据源1);
    // The slot number is index+1. The expected document lets storeSeatingChart tell whether
    // another desk changed or deleted the chart since it was opened or last saved here.
    const ChartStored outcome = storeSeatingChart(外部数据库1, currentMeetingId, chart, 大会座次表.currentIndex() + 1,
                                                  openChartDocument_, document, seats);
    if (outcome == ChartStored::ChangedElsewhere) {
        // What this desk shows is no longer the chart: the slots are listed
        // anew and the person opens the chart again.
        messageBox("座次表已在别处修改或删除，请重新打开！", BoxOk | IconInformation, "失败");
        openChartId_ = 0;
        表格1.setDisabled(true);
        fillSeatingChartSlots();
        return;
    }
    const bool stored = outcome == ChartStored::Stored;
    // Only a Stored save updates the expected document, so the next save compares against what was
    // just written.
    if (stored)
        openChartDocument_ = document;
    messageBox(stored ? "保存文件成功！" : "保存文件失败！", BoxOk | IconInformation, stored ? "成功" : "失败");
    messageBox(stored ? "座次分配到个人成功！" : "座次分配到个人失败！", BoxOk | IconInformation, stored ? "成功" : "失败");
}

void MainWindow::onDeleteSeatingChartClick()
{
    if (大会座次表.currentIndex() < 0)
        return;
    if (messageBox("真的删除当前大会座次表吗？\r\n删除的座次表将不能恢复！", BoxOkCancel | IconExclamation, "警告")
        != AnswerOk)
        return;
    // deleteSeatingChart receives the slot number index+1.
    const int chart = 大会座次表.currentValue();
    // A refused delete leaves the chart stored: it stays listed and open.
    if (!deleteSeatingChart(外部数据库1, currentMeetingId, chart, 大会座次表.currentIndex() + 1)) {
        messageBox("删除失败！", BoxOk | IconInformation, "失败");
        return;
    }
    // The open chart's id is cleared only when it was the one deleted, so a save of another open
    // chart still matches.
    if (chart == openChartId_)
        openChartId_ = 0;
    表格1.setDisabled(true);
    fillSeatingChartSlots();
}

void MainWindow::onDeleteChartCheckClick() { 删除座次表.setDisabled(!删除表格.checked()); }
