// Banquet tables: batches, the automatic run, deleting, clearing and the
// pending list.
#include "tests/desk/desk_fixture.h"

namespace {

// Fixture for the 宴会座次 page; every table and delegate it adds belongs to meeting 1.
class TablesTest : public DeskTest {
protected:
    MainWindow& openTables()
    {
        MainWindow& w = openUnlocked();
        chooseMenuItem(w.宴会座次);
        return w;
    }
    // Inserts straight into 餐桌信息, storing the number as "N号桌", with seated defaulting to 0.
    void addTable(const Text& restaurant, int number, int seats, int seated = 0)
    {
        exec("insert  into  餐桌信息 (餐厅名称,餐桌编号,可坐人数,已坐人数,会议编号)  values  ('" + restaurant + "','"
             + toText(number) + "号桌'," + toText(seats) + "," + toText(seated) + ",1)");
    }
    // Fills the batch form with 大厅, the seat count and the first and last numbers, then submits
    // it. Each refusal shows a message, so callers must queue answers first.
    void batch(const Text& first, const Text& last, const Text& seats = "10")
    {
        window->编辑框17.setContent("大厅");
        window->编辑框14.setContent(seats);
        window->编辑框16.setContent(first);
        window->编辑框15.setContent(last);
        click(window->确定手动分配1);
    }
    // Every row of the table list shows a stored table of meeting 1 with
    // its diners.
    void expectListShowsStoredTables(MainWindow* desk = nullptr)
    {
        // A null desk means the fixture's own window.
        expectRowsShowStoredTables(listRows((desk ? desk : window)->超级列表框3));
    }
    void expectListShowsStoredTables(OtherDesk& desk) { expectRowsShowStoredTables(desk.rows("超级列表框3")); }
    // Each shown row's value is its 餐桌id; column 3 must equal the 已坐人数 stored for that id.
    void expectRowsShowStoredTables(const std::vector<OtherDesk::Row>& shown)
    {
        for (size_t r = 0; r < shown.size(); ++r)
            EXPECT_EQ(rows("select * from 餐桌信息 where 会议编号=1 and 餐桌id=" + toText(shown[r].value), {"已坐人数"}),
                      TextList{shown[r].cells.at(3)})
                << "row " << r;
    }
    // On the other desk: delegate `name` picked for the table numbered `number`.
    static void pick(OtherDesk& desk, const Text& name, const Text& number)
    {
        // rowOf looks up the table number in column 1 of the list and the name in column 0 of the
        // tree.
        desk.clickListRow("超级列表框3", desk.rowOf("超级列表框3", 1, number));
        desk.clickTreeItem("树型框1", desk.rowOf("树型框1", 0, name));
    }
    // Delegate `name` picked for the table numbered `number`.
    void pick(MainWindow& w, const Text& name, const Text& number)
    {
        int row = 0, item = 0;
        // Linear scans by visible text; the ASSERTs below stop the test if the number or the name
        // is not shown.
        while (row < listRowCount(w.超级列表框3) && listCellText(w.超级列表框3, row, 1) != number)
            ++row;
        while (item < treeItemCount(w.树型框1) && treeItemText(w.树型框1, item) != name)
            ++item;
        ASSERT_LT(row, listRowCount(w.超级列表框3)) << gbkToUtf8(number);
        ASSERT_LT(item, treeItemCount(w.树型框1)) << gbkToUtf8(name);
        clickListRow(w.超级列表框3, row);
        clickTreeItem(w.树型框1, item);
    }
    // Ordered by id and by delegate number so results are stable; seating joins restaurant and
    // table number with "|", giving " |0" for an unseated delegate.
    TextList tableNumbers() { return rows("select * from 餐桌信息 where 会议编号=1 order by 餐桌id", {"餐桌编号"}); }
    TextList seating() { return rows("select * from 代表信息 where 会议编号=1 order by 代表编号", {"餐厅名称", "餐桌编号"}); }
};

TEST_F(TablesTest, BatchesSkipExistingTablesAndRefuseBadInput)
{
    addTable("大厅", 3, 8);
    addTable("小厅", 4, 8);
    MainWindow& w = openTables();
    click(w.餐桌调整);
    // Four answers, one for each of the four messages the batches below raise.
    for (int i = 0; i < 4; ++i)
        person.answerMessage(AnswerOk);
    batch("", "3");
    batch("3", "2");
    // Seat text that is not a plain number is refused with the fill-in message, not the number
    // message.
    batch("1", "2", "10 or 1=1");
    // Numbers 1 to 10 clash only at 大厅3号桌: it is reported, and the other nine are still made,
    // giving ten 大厅 rows with the existing one.
    batch("1", "10");
    EXPECT_EQ(messageTexts(), (TextList{"餐桌编号有错误！|", "餐桌编号有错误！|", "请填全内容！|", "大厅3号桌已经存在！|"}));
    EXPECT_EQ(rows("select * from 餐桌信息 where 会议编号=1 and 餐厅名称='大厅'", {"餐桌编号"}).size(), 10u);
    EXPECT_EQ(rows("select * from 餐桌信息 where 会议编号=1 and 餐桌编号='4号桌'", {"餐厅名称"}).size(), 2u);
    // 11 rows: ten in 大厅 plus 小厅's 4号桌.
    ASSERT_EQ(listRowCount(w.超级列表框3), 11);
    // Numbers as text: 10 before 1 (the digit sorts before 号) and 2.
    EXPECT_TEXT_EQ("10号桌|1号桌|2号桌", listCellText(w.超级列表框3, 0, 1) + "|" + listCellText(w.超级列表框3, 1, 1) + "|"
                                            + listCellText(w.超级列表框3, 2, 1));
}

TEST_F(TablesTest, BatchNumbersAreDigitsCountedExactlyAndSeatsAWholeNumber)
{
    MainWindow& w = openTables();
    click(w.餐桌调整);
    person.answerEveryMessage(AnswerOk);
    // Seat counts of 0, negative, with an explicit plus, or above 32767 are all refused as
    // incomplete.
    for (const char* seats : {"0", "-2", "+3", "32768"})
        batch("1", "2", seats);
    // Exponents, decimals, trailing letters and an all-zero number are each refused as a number
    // error, so refusals hold four fill-in messages then four number messages.
    for (auto [first, last] : {std::pair{"1e2", "1e2"}, {"1.5", "3"}, {"1", "3x"}, {"00", "3"}})
        batch(first, last);
    TextList refusals(4, "请填全内容！|");
    refusals.resize(8, "餐桌编号有错误！|");
    EXPECT_EQ(messageTexts(), refusals);
    EXPECT_EQ(tableNumbers(), TextList{});

    // Past the largest int, and leading zeros dropped as from a number.
    batch("2147483646", "2147483648", "32767");
    batch("3000000000", "3000000000", "1");
    // "099" is stored as 99号桌, then 100 and 101 follow.
    batch("099", "101");
    EXPECT_EQ(tableNumbers(), (TextList{"2147483646号桌", "2147483647号桌", "2147483648号桌", "3000000000号桌",
                                         "99号桌", "100号桌", "101号桌"}));
    EXPECT_EQ(rows("select * from 餐桌信息 where 会议编号=1 order by 餐桌id", {"可坐人数"}),
              (TextList{"32767", "32767", "32767", "1", "10", "10", "10"}));
    EXPECT_EQ(listRowCount(w.超级列表框3), 7);
    EXPECT_EQ(countFaults(), TextList{});
}

TEST_F(TablesTest, TheAutomaticRunFillsTablesInTurnUntilNoneIsLeft)
{
    // Delegate numbers are zero-padded to two digits, so their text order is their numeric order.
    for (int i = 0; i < 25; ++i)
        addDelegate("甲", "代表", "男", (i < 10 ? "0" : "") + toText(i));
    // A厅 has 10 seats with 2 taken, so 8 free; with B厅's 10 that seats 18 of 25, leaving 7
    // unseated and the shortage warning.
    addTable("A厅", 1, 10, 2);
    addTable("B厅", 1, 10);
    MainWindow& w = openTables();
    person.answerMessage(AnswerOk);
    click(w.自动分配1);
    EXPECT_EQ(messageTexts(), TextList{"餐桌不够分配！|警示"});
    TextList seats = seating();
    EXPECT_EQ(std::count(seats.begin(), seats.end(), "A厅|1号桌"), 8);
    EXPECT_EQ(std::count(seats.begin(), seats.end(), "B厅|1号桌"), 10);
    EXPECT_EQ(std::count(seats.begin(), seats.end(), " |0"), 7);
    // The tree is rebuilt to hold only the seven left plus their group node.
    EXPECT_EQ(treeItemCount(w.树型框1), 8);   // refreshed: the seven left and their node
    EXPECT_TRUE(w.超级列表框4.visible());
}

TEST_F(TablesTest, DeletingReleasesTheSeatedAndClearingReleasesAll)
{
    addDelegate("甲", "张三", "男", "1");
    addDelegate("甲", "李四", "女", "2");
    addTable("大厅", 1, 10, 1);
    addTable("大厅", 2, 10, 1);
    exec("update 代表信息 set 餐厅名称='大厅',餐桌编号='1号桌' where 姓名='张三'");
    exec("update 代表信息 set 餐厅名称='大厅',餐桌编号='2号桌' where 姓名='李四'");
    MainWindow& w = openTables();
    click(w.餐桌调整);
    person.answerMessage(AnswerOk);
    // No row chosen yet: only the selection warning, nothing is deleted.
    click(w.删除表项1);
    clickListRow(w.超级列表框3, 0);
    // Two answers: the delete confirmation, then the notice to reseat that table's delegates.
    person.answerMessage(AnswerOk).answerMessage(AnswerOk);
    click(w.删除表项1);
    // Deleting 1号桌 unseats 张三 and leaves 李四 at 2号桌.
    EXPECT_EQ(seating(), (TextList{" |0", "大厅|2号桌"}));
    EXPECT_EQ(listRowCount(w.超级列表框3), 1);

    person.answerMessage(AnswerOk).answerMessage(AnswerOk);
    // Clearing asks for confirmation then reports success; both delegates are unseated and the
    // remaining table's 已坐人数 goes back to 0.
    click(w.全部清空1);
    EXPECT_EQ(messageTexts(), (TextList{"请先选中待删除的餐桌项！|注意", "真的要删除当前餐桌吗？\r\n删除的信息将不能恢复！|警告",
                                         "请给住该餐桌的代表重新分配餐桌！|注意",
                                         "真的要清空并重新分配所有餐桌吗？\r\n清空的信息将不能恢复！|警告",
                                         "清空成功执行！|恭喜"}));
    EXPECT_EQ(seating(), (TextList{" |0", " |0"}));
    EXPECT_EQ(rows("select * from 餐桌信息 where 会议编号=1", {"已坐人数"}), TextList{"0"});
}

TEST_F(TablesTest, PicksAreCommittedAndACancelOrTheMaintenanceListingGivesTheSeatBack)
{
    addDelegate("甲", "张三", "男", "1");
    addDelegate("甲", "李四", "女", "2");
    addTable("大厅", 1, 10);
    MainWindow& w = openTables();
    click(w.手动分配1);
    clickListRow(w.超级列表框3, 0);
    clickTreeItem(w.树型框1, 1);
    // Leaving for 餐桌调整 before committing drops the pick, so 超级列表框4 is empty and the counts match
    // the store.
    click(w.餐桌调整);   // the pick is dropped, not kept hidden
    EXPECT_EQ(listRowCount(w.超级列表框4), 0);
    expectListShowsStoredTables();
    click(w.手动分配1);
    EXPECT_EQ(tree(), (TextList{"甲/1/0", "张三/2/1", "李四/3/1"}));

    // Two picks raise the shown count of 1号桌 to 2 before anything is stored.
    clickListRow(w.超级列表框3, 0);
    clickTreeItem(w.树型框1, 1);
    clickTreeItem(w.树型框1, 2);
    EXPECT_TEXT_EQ("2", listCellText(w.超级列表框3, 0, 3));
    // Row 0 of 超级列表框4 is 张三's pick; deleting it gives the seat back on screen, so only 李四 is
    // stored by the commit.
    clickListRow(w.超级列表框4, 0);
    click(w.删除表项1);
    EXPECT_TEXT_EQ("1", listCellText(w.超级列表框3, 0, 3));
    EXPECT_TEXT_EQ("1", listCellText(w.超级列表框4, 0, 3));
    click(w.确定手动分配1);
    EXPECT_EQ(seating(), (TextList{" |0", "大厅|1号桌"}));
    EXPECT_EQ(rows("select * from 餐桌信息 where 会议编号=1", {"已坐人数"}), TextList{"1"});
    EXPECT_EQ(countFaults(), TextList{});
}

TEST_F(TablesTest, AnActionRefusedHalfwayKeepsNothingAndSaysSo)
{
    // Each entry names the action, the kind of statement, its table and a condition on the new
    // row, then the steps and the message expected; e.g. the commit picks two delegates for 1号桌,
    // which would bring its 已坐人数 to 2.
    const std::vector<Refusal> refusals = {
        {"commit", "update", "餐桌信息", "new.已坐人数=2",
         [](MainWindow& w) {
             clickListRow(w.超级列表框3, 0);
             clickTreeItem(w.树型框1, 1);
             clickTreeItem(w.树型框1, 2);
             click(w.确定手动分配1);
         },
         "分配失败！|失败了"},
        {"automatic run", "update", "餐桌信息", "new.已坐人数=2", [](MainWindow& w) { click(w.自动分配1); },
         "自动分配失败！|"},
        {"clear all", "update", "代表信息", "", [](MainWindow& w) { click(w.全部清空1); }, "清空失败！|失败了"},
        {"delete", "delete", "餐桌信息", "",
         [](MainWindow& w) {
             click(w.餐桌调整);
             clickListRow(w.超级列表框3, 1);   // 2号桌, with its diner
             click(w.删除表项1);
         },
         "删除失败！|注意"},
        {"batch", "insert", "餐桌信息", "new.餐桌编号='5号桌'",
         [this](MainWindow& w) {
             click(w.餐桌调整);
             // Tables 3 to 6: 5号桌's insert is the one matched, so 3号桌 and 4号桌, made before it,
             // must not stay either.
             batch("3", "6");
         },
         "增加失败！|"},
    };
    expectRefusalsKeepNothing(
        refusals,
        [this]() -> MainWindow& {
            // The setup rebuilds the same delegates and tables before each action and reuses the
            // window if one is open.
            exec("delete from 代表信息 where 会议编号=1");
            exec("delete from 餐桌信息 where 会议编号=1");
            addDelegate("甲", "张三", "男", "1");
            addDelegate("甲", "李四", "女", "2");
            addDelegate("甲", "王五", "男", "3");
            addTable("大厅", 1, 10);
            addTable("大厅", 2, 10, 1);
            exec("update 代表信息 set 餐厅名称='大厅',餐桌编号='2号桌' where 姓名='王五'");
            MainWindow& w = window ? *window : openTables();
            click(w.手动分配1);
            return w;
        },
        [this] { expectListShowsStoredTables(); });
}

// The first desk's maintenance listing still shows a table that the other
// desk deleted, made again with the same number and seated a delegate at:
// its delete is given back, and the table made again keeps its diner.
TEST_F(TablesTest, AStaleDeleteLeavesTheTableMadeAgainWithItsNumber)
{
    addDelegate("甲", "Z1", "男", "1");
    addTable("大厅", 1, 10);
    MainWindow& first = openTables();
    click(first.餐桌调整);
    OtherDesk second;
    second.chooseMenuItem("宴会座次");
    second.click("餐桌调整");
    second.clickListRow("超级列表框3", 0);
    second.click("删除表项1");
    // The second desk deletes 1号桌, then makes it again in 大厅 with 2 seats and seats Z1 there.
    for (const auto& [box, value] : {std::pair<Text, Text>{"编辑框17", "大厅"}, {"编辑框14", "2"}, {"编辑框16", "1"},
                                     {"编辑框15", "1"}})
        second.type(box, value);
    second.click("确定手动分配1");
    second.click("手动分配1");
    pick(second, "Z1", "1号桌");
    second.click("确定手动分配1");
    ASSERT_EQ(seating(), TextList{"大厅|1号桌"});

    person.answerEveryMessage(AnswerOk);
    // Messages already shown are skipped, so only those from the first desk's delete are compared.
    const size_t shown = person.messages().size();
    clickListRow(first.超级列表框3, 0);
    click(first.删除表项1);
    const TextList all = messageTexts();
    EXPECT_EQ(TextList(all.begin() + shown, all.end()),
              (TextList{"真的要删除当前餐桌吗？\r\n删除的信息将不能恢复！|警告", "下列餐桌未能删除：\r\n大厅1号桌：餐桌已被删除|注意"}));
    EXPECT_EQ(seating(), TextList{"大厅|1号桌"});
    // The table made again keeps its 2 seats and 1 diner: the stale delete removed nothing.
    EXPECT_EQ(rows("select * from 餐桌信息 where 会议编号=1", {"可坐人数", "已坐人数"}), TextList{"2|1"});
    EXPECT_EQ(countFaults(), TextList{});
    expectListShowsStoredTables(&first);
    EXPECT_EQ(listRowCount(first.超级列表框3), 1);
}

// The second desk's page was loaded before the first desk's commit: its
// picks of a delegate seated meanwhile and at a table full as stored are
// given back, the rest is stored; its automatic run seats only who is
// still unseated.
TEST_F(TablesTest, TwoDesksSeatEveryDelegateOnceAtFreeSeats)
{
    for (const char* name : {"Z1", "Z2", "Z3", "Z4", "Z5", "Z6"})
        addDelegate("甲", name, "男", name);
    // 1号桌 holds 2 and 2号桌 holds 3, five seats for six delegates.
    addTable("大厅", 1, 2);
    addTable("大厅", 2, 3);
    MainWindow& first = openTables();
    OtherDesk second;
    second.chooseMenuItem("宴会座次");
    // The second desk loads its manual page before the first desk commits Z1 and Z2 to 1号桌.
    second.click("手动分配1");
    click(first.手动分配1);
    pick(first, "Z1", "1号桌");
    pick(first, "Z2", "1号桌");
    click(first.确定手动分配1);

    pick(second, "Z3", "1号桌");
    pick(second, "Z1", "2号桌");
    pick(second, "Z4", "2号桌");
    // Z3 at the now full 1号桌 and the already seated Z1 are returned; only Z4 at 2号桌 is stored.
    EXPECT_EQ(second.click("确定手动分配1"), TextList{"下列分配未能保存，已经退回：\r\nZ3（大厅1号桌）：餐桌已坐满\r\n"
                                                    "Z1（大厅2号桌）：代表已分配了餐桌|注意"});
    EXPECT_EQ(seating(), (TextList{"大厅|1号桌", "大厅|1号桌", " |0", "大厅|2号桌", " |0", " |0"}));
    EXPECT_EQ(countFaults(), TextList{});
    expectListShowsStoredTables(second);

    // Both pages loaded now; the first desk's run takes the last two seats.
    click(first.手动分配1);
    person.answerMessage(AnswerOk);
    click(first.自动分配1);
    EXPECT_EQ(second.click("自动分配1"), TextList{"餐桌不够分配！|警示"});
    EXPECT_EQ(seating(), (TextList{"大厅|1号桌", "大厅|1号桌", "大厅|2号桌", "大厅|2号桌", "大厅|2号桌", " |0"}));
    EXPECT_EQ(countFaults(), TextList{});
    expectListShowsStoredTables(second);
}

} // namespace
