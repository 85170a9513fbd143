// Storing a group's members and a meeting's seating charts, called with a
// database and plain records.
#include "desk/group_members.h"
#include "desk/seating_charts.h"
#include "tests/desk/desk_fixture.h"

namespace {

// Starts meeting 1 with one group A and one chart 图 in slot 1 (表格次序 1, named in 会议信息.表1), plus
// delegates 一, 二 and 三 with codes 1 to 3. Only 二 is grouped and seated, at 2排2列 in 表1 and 5排5列 in
// 表2, so each test can see which groups and seats a step clears and which it keeps.
class GroupAndChartStepsTest : public DeskTest {
protected:
    GroupAndChartStepsTest()
    {
        exec("insert  into 会议信息 (会议编号,会议名称,表1) values (1,'一号会','图')");
        exec("insert  into 会议分组 (分组名称,会议编号) values ('A',1)");
        group_ = idOf("select * from 会议分组 where 会议编号=1", "分组id");
        exec("insert  into 自制模板 (模板名称,模板,会议编号,表格次序) values ('图',x'01',1,1)");
        chart_ = idOf("select * from 自制模板 where 会议编号=1", "模板id");
        addDelegate("甲", "一", "男", "1");
        addDelegate("甲", "二", "男", "2");
        addDelegate("甲", "三", "男", "3");
        exec("update 代表信息 set 分组编号=" + toText(group_) + ",表1='2排2列',表2='5排5列' where 姓名='二'");
    }
    // The name is pasted into the query text, so this suits only the plain names these tests use.
    int delegate(const Text& name) { return idOf("select * from 代表信息 where 姓名='" + name + "'", "代表id"); }
    // Rows come in 代表编号 order with 姓名 first, each one a "|"-joined text such as "二|2排2列|5排5列".
    TextList delegates(const TextList& columns)
    {
        TextList all{"姓名"};
        all.insert(all.end(), columns.begin(), columns.end());
        return rows("select * from 代表信息 where 会议编号=1 order by 代表编号", all);
    }

    int group_ = 0, chart_ = 0;
};

// Case 3's trigger refuses only 二's row, yet 一's change is gone too, so the members are stored all
// together or not at all. An empty list changes nothing, so 二 keeps group A.
TEST_F(GroupAndChartStepsTest, TheTickedDelegatesTakeTheGroupAndTheOthersNone)
{
    const Text a = toText(group_);
    struct Case {
        const char* what;
        std::vector<std::pair<Text, bool>> members;
        Text refusal;   // a condition on the update refused
        bool stored;
        TextList groups;
    } cases[] = {
        {"ticked and not", {{"一", true}, {"二", false}, {"三", true}}, "", true, {"一|" + a, "二|0", "三|" + a}},
        {"nobody listed", {}, "", true, {"一|0", "二|" + a, "三|0"}},
        {"the last update refused", {{"一", true}, {"二", false}}, "old.姓名='二'", false, {"一|0", "二|" + a, "三|0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back the fixture's state, with only 二 in A, so each case starts the same whatever
        // the last one stored.
        exec("update 代表信息 set 分组编号=case 姓名 when '二' then " + a + " else 0 end where 会议编号=1");
        // The trigger's name is kept so that the drop below removes it before the next case. A
        // failed EXPECT does not return, so the drop still runs.
        const Text trigger = c.refusal.empty() ? Text() : refuse("update", "代表信息", c.refusal);
        std::vector<GroupMember> members;
        for (const auto& [name, member] : c.members)
            members.push_back({delegate(name), member});
        EXPECT_EQ(storeGroupMembers(db, group_, members).stored, c.stored);
        EXPECT_EQ(delegates({"分组编号"}), c.groups);
        if (!trigger.empty())
            exec("drop trigger " + trigger);
    }
}

// Another desk put 一 and 三 into group B after this desk listed them in no
// group: 一 ticked here is given back, 三 left unticked stays in B.
TEST_F(GroupAndChartStepsTest, ADelegateAnotherDeskGroupedMeanwhileKeepsHisGroup)
{
    // B is made in meeting 1 too, and the update below stands for the other desk's change, made
    // after this desk listed its members.
    exec("insert  into 会议分组 (分组名称,会议编号) values ('B',1)");
    const Text a = toText(group_), b = toText(idOf("select * from 会议分组 where 分组名称='B'", "分组id"));
    exec("update 代表信息 set 分组编号=" + b + " where 姓名 in ('一','三')");
    const GroupMembersStored result = storeGroupMembers(
        db, group_, {{delegate("一"), true}, {delegate("二"), true}, {delegate("三"), false}});
    EXPECT_TRUE(result.stored);
    // Only 一 is reported. 三 is in B as well but is unticked, and unticking leaves alone a delegate
    // who is outside this group.
    EXPECT_EQ(result.groupedElsewhere, std::vector<int>{delegate("一")});
    EXPECT_EQ(delegates({"分组编号"}), (TextList{"一|" + b, "二|" + a, "三|" + b}));
}

TEST_F(GroupAndChartStepsTest, AChartIsStoredWithExactlyTheSeatsItShowsOverTheOneOpened)
{
    const TextList unchanged{"一|0|0", "二|2排2列|5排5列", "三|0|0"};
    struct Case {
        const char* what;
        std::vector<std::pair<Text, Text>> seats;   // delegate (a name, or the face as it stands) and label
        Text refusal;
        Bytes opened;      // the document as the desk opened it
        int slot, chart;   // 0: the chart's own
        ChartStored outcome;
        TextList seated;   // 姓名|表1|表2
        Bytes document;
    } cases[] = {
        {"seats taken, the one not shown freed, the other chart kept", {{"一", "1排1列"}, {"三", "3排4列"}}, "",
         "\x01", 1, 0, ChartStored::Stored, {"一|1排1列|0", "二|0|5排5列", "三|3排4列|0"}, "new"},
        {"a delegate of another meeting and a face that is no number", {{"外会甲", "1排1列"}, {"1 or 1=1", "1排2列"}},
         "", "\x01", 1, 0, ChartStored::Stored, {"一|0|0", "二|0|5排5列", "三|0|0"}, "new"},
        {"a seat refused", {{"一", "1排1列"}, {"三", "3排4列"}}, "new.表1='3排4列'", "\x01", 1, 0,
         ChartStored::Failed, unchanged, "\x01"},
        {"saved by another desk since it was opened", {{"一", "1排1列"}}, "", "\x02", 1, 0,
         ChartStored::ChangedElsewhere, unchanged, "\x01"},
        {"deleted by another desk since", {{"一", "1排1列"}}, "", "\x01", 1, -1, ChartStored::ChangedElsewhere,
         unchanged, "\x01"},
        {"the chart is not the slot's", {{"一", "1排1列"}}, "", "\x01", 2, 0, ChartStored::ChangedElsewhere, unchanged,
         "\x01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only 表1 and the document are put back. 表2 keeps the fixture's 5排5列 in every case, which
        // shows that a chart touches only its own slot's column.
        exec("update 代表信息 set 表1=case 姓名 when '二' then '2排2列' else '0' end where 会议编号=1");
        exec("update 自制模板 set 模板=x'01' where 模板id=" + toText(chart_));
        const Text trigger = c.refusal.empty() ? Text() : refuse("update", "代表信息", c.refusal);
        std::vector<ChartSeat> seats;
        for (const auto& [who, label] : c.seats)
            seats.push_back({isWholeNumberText(who) || findText(who, " ") != -1 ? who : toText(delegate(who)), label});
        // Any nonzero chart in a case gives an id 1000 past chart_, which no chart in these tests
        // has.
        const int chart = c.chart == 0 ? chart_ : chart_ + 1000;
        // Three cases stand for another desk's change: the opened bytes "\x02" differ from the
        // stored x'01', the id names no chart, or slot 2 is not the chart's 表格次序 1. Each of them
        // leaves the seats and the document as they were.
        EXPECT_EQ(storeSeatingChart(db, 1, chart, c.slot, c.opened, "new", seats), c.outcome);
        EXPECT_EQ(delegates({"表1", "表2"}), c.seated);
        // The document of chart_ is read even when another id was passed, to show that it was not
        // replaced.
        EXPECT_EQ(rows("select * from 自制模板 where 模板id=" + toText(chart_), {"模板"}), TextList{c.document});
        if (!trigger.empty())
            exec("drop trigger " + trigger);
    }
}

TEST_F(GroupAndChartStepsTest, ANewChartTakesOnlyAFreeSlotAndStartsWithNoSeatInIt)
{
    // Seats left in slot 2, which holds no chart.
    const Text refusal = refuse("update", "会议信息");
    EXPECT_FALSE(storeNewChart(db, 1, 2, "晚会", "doc"));
    EXPECT_EQ(rows("select * from 自制模板 where 会议编号=1 order by 表格次序", {"模板名称"}), TextList{"图"});
    EXPECT_EQ(delegates({"表2"}), (TextList{"一|0", "二|5排5列", "三|0"}));
    exec("drop trigger " + refusal);
    // The new chart takes slot 2. Its name goes to 会议信息.表2 and 二's 表2 seat is cleared, while his
    // 表1 seat stays.
    EXPECT_TRUE(storeNewChart(db, 1, 2, "晚会", "doc"));
    EXPECT_EQ(rows("select * from 自制模板 where 会议编号=1 order by 表格次序", {"模板名称", "表格次序", "模板"}),
              (TextList{"图|1|\x01", "晚会|2|doc"}));
    EXPECT_EQ(rows("select * from 会议信息 where 会议编号=1", {"表1", "表2"}), TextList{"图|晚会"});
    EXPECT_EQ(delegates({"表1", "表2"}), (TextList{"一|0|0", "二|2排2列|0", "三|0|0"}));
    // Slot 1 was taken by another desk since this one listed it free.
    EXPECT_FALSE(storeNewChart(db, 1, 1, "早会", "doc"));
    // Slot 1 still holds 图, so nothing is added, renamed or cleared.
    EXPECT_EQ(rows("select * from 自制模板 where 会议编号=1 order by 表格次序", {"模板名称"}), (TextList{"图", "晚会"}));
    EXPECT_EQ(rows("select * from 会议信息 where 会议编号=1", {"表1"}), TextList{"图"});
    EXPECT_EQ(delegates({"表1"}), (TextList{"一|0", "二|2排2列", "三|0"}));
}

TEST_F(GroupAndChartStepsTest, ADeletedChartLeavesNoSeatNorNameInItsSlot)
{
    // Deleting frees only slot 1. The slot's name and each 表1 seat become "0", while 二's 表2 seat
    // stays.
    EXPECT_TRUE(deleteSeatingChart(db, 1, chart_, 1));
    EXPECT_TRUE(rows("select * from 自制模板 where 会议编号=1", {"模板名称"}).empty());
    EXPECT_EQ(rows("select * from 会议信息 where 会议编号=1", {"表1"}), TextList{"0"});
    EXPECT_EQ(delegates({"表1", "表2"}), (TextList{"一|0|0", "二|0|5排5列", "三|0|0"}));

    // A desk that still lists the deleted chart deletes it again after
    // another desk made a new chart in the slot: the new one keeps its seats.
    ASSERT_TRUE(storeNewChart(db, 1, 1, "新图", "doc"));
    exec("update 代表信息 set 表1='1排1列' where 姓名='一'");
    // The stale id names no chart now, yet the call returns true, and 新图, its name in the slot and
    // 一's seat all stay.
    EXPECT_TRUE(deleteSeatingChart(db, 1, chart_, 1));
    EXPECT_EQ(rows("select * from 自制模板 where 会议编号=1", {"模板名称"}), TextList{"新图"});
    EXPECT_EQ(rows("select * from 会议信息 where 会议编号=1", {"表1"}), TextList{"新图"});
    EXPECT_EQ(delegates({"表1"}), (TextList{"一|1排1列", "二|0", "三|0"}));

    // An empty slot (no chart listed) frees what it keeps.
    exec("update 代表信息 set 表3='9排9列' where 姓名='三'");
    exec("update 会议信息 set 表3='旧' where 会议编号=1");
    // Chart id 0 deletes no template row, but slot 3's seats and its name in 会议信息 are still
    // cleared to "0".
    EXPECT_TRUE(deleteSeatingChart(db, 1, 0, 3));
    EXPECT_EQ(delegates({"表3"}), (TextList{"一|0", "二|0", "三|0"}));
    EXPECT_EQ(rows("select * from 会议信息 where 会议编号=1", {"表3"}), TextList{"0"});
}

} // namespace
