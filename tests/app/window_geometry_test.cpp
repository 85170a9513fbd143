// Every window in every state it has: the units it shows lie wholly inside
// its client area and inside their containers, so a person reaches each of
// them with the mouse.
#include "desk/tools/about_window.h"
#include "desk/tools/backup_window.h"
#include "app/login_window.h"
#include "desk/tools/restore_window.h"
#include "editor/editor_dialogs.h"
#include "editor/template_editor_window.h"
#include "reports/report_window.h"
#include "tests/desk/desk_fixture.h"
#include "tests/desk/hall_template.h"
#include "tests/support/geometry.h"
#include "tests/support/scoped_env.h"

#include <QTemporaryDir>

namespace {

// Fixture shared by every test below: one meeting with two delegates and one group, all five
// seating-chart slots at '0', and a private configuration directory.
class WindowGeometryTest : public DeskTest {
protected:
    WindowGeometryTest()
    {
        exec("insert  into 会议信息 (会议编号,会议名称,会议地点,会议日期) values (1,'一号会','北京','2024-10-01')");
        addDelegate("一厂", "张三", "男", "001");
        addDelegate("二厂", "李四", "女", "002", 2);
        exec("insert  into 会议分组 (分组名称,会议编号) values ('一组',1)");
        // Every chart slot starts at '0', the value seating_charts.cpp writes for a free seat, so
        // no delegate sits in any chart when a window opens.
        exec("update 代表信息 set 表1='0',表2='0',表3='0',表4='0',表5='0' where 会议编号=1");
    }

    // `state` names the state in the failure message.
    void expectInside(Window& window, const Text& state, const ShownState& allowed = {})
    {
        // Each unit lying outside is its own non-fatal failure, so one run lists every stray unit
        // of a state and goes on to the later states.
        for (const std::string& unit : unitsOutside(window, allowed))
            ADD_FAILURE() << gbkToUtf8(state) << ": " << unit;
    }
    void expectClientSize(Window& window, int width, int height)
    {
        // The window's name in the message tells which window's client size differs.
        EXPECT_EQ(window.clientWidth(), width) << gbkToUtf8(window.name());
        EXPECT_EQ(window.clientHeight(), height) << gbkToUtf8(window.name());
    }
    // Runs `check` inside modal window W opened as its opener opens it.
    template <class W>
    void inModal(std::function<void(W&)> check, std::function<void()> open)
    {
        // The handler is in place before `open` runs, so it is ready when the modal window
        // appears; it checks the window and then closes it.
        person.inModalWindow([check](Window& w) {
            // A reference dynamic_cast throws std::bad_cast when the modal window that came up is
            // not a W.
            check(dynamic_cast<W&>(w));
            closeWindow(w);
        });
        open();
    }

    // Declared before `configHome`, so it exists when `configHome` reads its path; members are
    // destroyed in reverse order, so the variable is restored before the directory goes.
    QTemporaryDir config;
    // Points XDG_CONFIG_HOME at the temporary directory for as long as the test runs.
    ScopedEnv configHome{"XDG_CONFIG_HOME", config.path().toStdString()};
};

// By design the banner lies a pixel above the window's top, and the tab
// control, 455 high at top 80, a pixel below its 534-px client area; the
// page labels lie over the strip they stand for.
const ShownState kLoginBanner{{"图片框1", "选择夹1"}, {}, {"标签17", "标签18"}};

TEST_F(WindowGeometryTest, LoginWindowAtEachHeight)
{
    LoginWindow* login = loadStartWindow<LoginWindow>();
    ASSERT_NE(login, nullptr);
    // Frame and caption take 395-387 = 8 px of width and 190-164 = 26 px of height, the same 26
    // the later heights keep (300 to 274, 560 to 534).
    expectClientSize(*login, 387, 164);
    // The tab control lies below the visible area until an administrator logs in.
    expectInside(*login, "login", {{"图片框1"}, {"选择夹1"}, {}});

    login->用户名.setContent("admin");
    login->密码.setContent("admin");
    click(login->登陆按钮);
    // Logging in as administrator grows the window from its login height of 190 to 300.
    ASSERT_EQ(login->height(), 300);
    expectClientSize(*login, 387, 274);
    // On entry the tab control keeps its full height, cut by the window: the
    // meeting list shows whole, the operator list only its top.
    expectInside(*login, "panel on entry, meetings", {{"图片框1", "选择夹1"}, {}, {}});
    login->选择夹1.setCurrentPage(1);
    expectInside(*login, "panel on entry, operators", {{"图片框1", "选择夹1", "超级列表框2"}, {"分组框2"}, {}});

    login->选择夹1.setCurrentPage(0);
    // Right-clicking the first meeting row shows the meeting editor, and the window grows to 560.
    clickListRow(login->超级列表框1, 0, RightButton);
    ASSERT_EQ(login->height(), 560);
    expectClientSize(*login, 387, 534);
    expectInside(*login, "meeting editor, meetings", kLoginBanner);
    login->选择夹1.setCurrentPage(1);
    expectInside(*login, "meeting editor, operators", kLoginBanner);

    login->选择夹1.setCurrentPage(0);
    // A second right-click on the same row hides the editor and brings the height back to 300.
    clickListRow(login->超级列表框1, 0, RightButton);
    ASSERT_EQ(login->height(), 300);
    expectInside(*login, "editor hidden, meetings", kLoginBanner);
    login->选择夹1.setCurrentPage(1);
    expectInside(*login, "editor hidden, operators", {{"图片框1", "超级列表框2"}, {"分组框2"}, {}});
}

TEST_F(WindowGeometryTest, MainWindowOnEveryPageAndInEveryMode)
{
    // Client size 792 by 544; every page of the main window is checked against it.
    MainWindow& w = openUnlocked();
    expectClientSize(w, 792, 544);
    // By design the right pane's frame runs 2 pixels past the window's edge;
    // its tab control ends at the edge.
    auto expectMainInside = [&](const Text& state, TextList cut = {}) {
        // The right pane's frame is allowed in every state, whatever else the caller lets past.
        cut.push_back("分组框2");
        this->expectInside(w, state, {cut, {}, {}});
    };
    expectMainInside("opened");

    pressToolButton(w.工具条1, 0);
    expectMainInside("delegates");
    // The answer is queued first, so the message shown by the next click is taken with OK.
    person.answerMessage(AnswerOk);
    click(w.按钮2);   // shows the start number box
    expectMainInside("delegates, renumbering");

    pressToolButton(w.工具条1, 3);
    expectMainInside("rooms, manual assignment");
    click(w.房间调整);
    expectMainInside("rooms, maintenance");

    pressToolButton(w.工具条1, 2);
    expectMainInside("groups, group form");
    click(w.单选框5);
    expectMainInside("groups, members");

    pressToolButton(w.工具条1, 5);
    expectMainInside("banquet tables, manual assignment");
    click(w.餐桌调整);
    expectMainInside("banquet tables, maintenance");

    pressToolButton(w.工具条1, 4);
    expectMainInside("seating charts");
    click(w.增删模板);
    expectMainInside("seating templates");

    pressToolButton(w.工具条1, 15);
    expectMainInside("table cards");

    pressToolButton(w.工具条1, 7);
    expectMainInside("check-in, label");
    click(w.按钮3);
    expectMainInside("check-in, sample");
    click(w.按钮18);
    click(w.按钮15);
    expectMainInside("check-in, sample hidden");

    // The groups page with its members is checked again once the data is locked.
    chooseMenuItem(w.数据锁定);
    pressToolButton(w.工具条1, 2);
    click(w.单选框5);
    expectMainInside("groups, members, locked");
}

// Each page after its main commands: the units the commands show, fill or
// caption lie as the page's design lays them.
TEST_F(WindowGeometryTest, MainWindowAfterThePagesCommands)
{
    // A room and a banquet table give the manual-assignment lists a row to pick.
    addRoom("宾馆", "201", 2);
    exec("insert  into  餐桌信息 (餐厅名称,餐桌编号,可坐人数,已坐人数,会议编号)  values  ('餐厅','1号桌',10,0,1)");
    {
        // A 3 by 4 hall grid is drawn on a scratch window and saved as the template file that the
        // file dialog picks later; the block ends both before the main window opens.
        Window scratch{"scratch", {0, 0, 10, 10}, ""};
        DataSource hall{scratch, "hall"};
        drawHall(hall, 3, 4);
        ASSERT_TRUE(saveGridFile(hall, programDirectory() + "\\大会堂.grd"));
    }
    MainWindow& w = openUnlocked();
    // Several commands below show messages, and each is taken with OK.
    person.answerEveryMessage(AnswerOk);
    auto expectMainInside = [&](const Text& state) { this->expectInside(w, state, {{"分组框2"}, {}, {}}); };

    pressToolButton(w.工具条1, 0);
    w.编辑框1.setContent("王五");
    w.编辑框2.setContent("三厂");
    w.编辑框6.setContent("003");
    click(w.按钮7);
    // A non-empty caption shows the new delegate was saved before the tree is clicked.
    ASSERT_NE(w.标签13.caption(), "");
    clickTreeItem(w.树型框1, 1);
    expectMainInside("delegates, saved and one shown");

    pressToolButton(w.工具条1, 3);
    click(w.手动分配);
    clickListRow(w.超级列表框1, 0);
    clickTreeItem(w.树型框1, 1);
    // One row in the pick list means a room pick is pending.
    ASSERT_EQ(listRowCount(w.超级列表框2), 1);
    expectMainInside("rooms, a pick pending");

    pressToolButton(w.工具条1, 2);
    clickListRow(w.会议组, 0);
    expectMainInside("groups, a group shown");
    click(w.单选框5);
    expectMainInside("groups, its members");

    pressToolButton(w.工具条1, 5);
    click(w.手动分配1);
    clickListRow(w.超级列表框3, 0);
    clickTreeItem(w.树型框1, 1);
    ASSERT_EQ(listRowCount(w.超级列表框4), 1);
    expectMainInside("banquet tables, a pick pending");

    pressToolButton(w.工具条1, 4);
    expectMainInside("seating, the last statement shown");
    click(w.增删模板);
    // The file answer is queued before the click that asks for a template file.
    person.answerFile(true, programDirectory() + "\\大会堂.grd");
    click(w.增加模板);
    chooseComboItem(w.大会座次模板, 0);
    expectMainInside("seating, a template shown");
    click(w.增删模板);
    // The name the new chart asks for is answered in advance.
    person.answerInput(true, "主会场");
    click(w.新建座次表);
    ASSERT_TRUE(w.大会座次模板.visible() && w.大会座次表.visible());
    expectMainInside("seating, a template to choose for a new chart");
    chooseComboItem(w.大会座次模板, 0);
    chooseComboItem(w.大会座次表, 0);
    clickTreeItem(w.树型框1, 1);
    clickGridCell(w.表格1, 3, 2);
    click(w.删除表格);
    click(w.保存座次表);
    // The chart was stored; the last message is its success text and caption.
    ASSERT_EQ(messageTexts().back(), "座次分配到个人成功！|成功");
    // Once a chart is stored, its delete command is enabled.
    ASSERT_FALSE(w.删除座次表.disabled());
    expectMainInside("seating, a chart saved");

    pressToolButton(w.工具条1, 15);
    w.编辑框18.setContent("张三");
    click(w.增加台签名单);
    click(w.生成台签);
    expectMainInside("table cards, made");

    pressToolButton(w.工具条1, 7);
    clickTreeItem(w.树型框1, 1);
    expectMainInside("check-in, a delegate's label");
    click(w.超级按钮2);
    click(w.单选框6);
    ASSERT_EQ(treeItemCount(w.树型框1), 2);
    expectMainInside("check-in, the arrived");
}

TEST_F(WindowGeometryTest, ReportWindowPagesAndBadgeDesigner)
{
    // The report window reads the current meeting from these globals, so they are set before it
    // loads.
    currentMeetingId = 1;
    currentMeetingName = "一号会";
    for (const char* kind : {"代表一览表", "座次报表", "代表证"}) {
        // `reportKind` picks which report each pass of the loop opens.
        reportKind = kind;
        ReportWindow* report = loadWindow<ReportWindow>(nullptr, false);
        ASSERT_NE(report, nullptr) << kind;
        expectClientSize(*report, 792, 563);
        expectInside(*report, kind);
        // 1 minus the current page switches between pages 0 and 1, so both pages are checked
        // whichever shows first.
        report->报表选择夹.setCurrentPage(1 - report->报表选择夹.currentPage());
        expectInside(*report, kind);
        closeWindow(*report);
    }
}

TEST_F(WindowGeometryTest, TemplateEditorAndItsDialogs)
{
    auto* editor = loadWindow<TemplateEditorWindow>(nullptr, false, TextList{"qelvana"});
    ASSERT_NE(editor, nullptr);
    expectClientSize(*editor, 405, 264);
    expectInside(*editor, "editor");

    // Each dialog is opened from the editor's own menu item and checked while it is up.
    inModal<TablePropertiesDialog>([&](auto& d) { expectInside(d, "table properties"); },
                                   [&] { chooseMenuItem(editor->表格属性); });
    inModal<EditorAboutWindow>([&](auto& d) { expectInside(d, "editor about box"); },
                               [&] { chooseMenuItem(editor->关于Tabrel); });
    inModal<ColourDialog>([&](auto& d) { expectInside(d, "colour dialog"); },
                          [&] { chooseMenuItem(editor->文本颜色); });
}

TEST_F(WindowGeometryTest, BackupRestoreAndAboutBoxes)
{
    // Backup and restore open with the second argument true and are checked through inModal; the
    // about box, opened with false, is checked directly.
    inModal<BackupWindow>([&](auto& w) { expectInside(w, "backup"); },
                          [] { loadWindow<BackupWindow>(nullptr, true); });
    inModal<RestoreWindow>([&](auto& w) { expectInside(w, "restore"); },
                           [] { loadWindow<RestoreWindow>(nullptr, true); });
    AboutWindow* about = loadWindow<AboutWindow>(nullptr, false);
    ASSERT_NE(about, nullptr);
    expectClientSize(*about, 372, 125);
    expectInside(*about, "about box");
}

} // namespace
