// Discussion groups: the form, the list and the members of a group.
#include "tests/desk/desk_fixture.h"
#include "common/internal/qt_objects.h"
#include "tests/support/shown_pictures.h"

#include <QListView>

namespace {

class GroupsTest : public DeskTest {
protected:
    // Opens the unlocked main window on the 会议分组 page. The helpers below act on the fixture's
    // window rather than on a passed one, and every test here calls them after this.
    MainWindow& openGroups()
    {
        MainWindow& w = openUnlocked();
        chooseMenuItem(w.会议分组);
        return w;
    }
    void fillGroupForm(const Text& name, const Text& place, const Text& time)
    {
        window->分组名称.setContent(name);
        window->分组地点.setContent(place);
        window->分组时间.setContent(time);
    }
    // Each row becomes its first cell followed by "+" when ticked and "-" when not, for example
    // "成员+" for a member of the chosen group.
    TextList memberRows()
    {
        TextList result;
        for (int r = 0; r < listRowCount(window->当前组代表); ++r)
            result.push_back(listCellText(window->当前组代表, r, 0)
                             + (listRowChecked(window->当前组代表, r) ? "+" : "-"));
        return result;
    }
    // Reads the 分组编号 of meeting 1's delegate with that name, where 0 means in no group.
    int groupOf(const Text& name)
    {
        return toInteger(rows("select * from 代表信息 where 会议编号=1 and 姓名='" + name + "'", {"分组编号"}).at(0));
    }
};

TEST_F(GroupsTest, EachGroupShowsTheGroupPictureAboveItsName)
{
    exec("insert into 会议分组 (会议编号,分组名称,分组地点,分组时间) values (1,'第一组','甲','上午'),(1,'第二组','乙','下午')");
    MainWindow& w = openGroups();
    ASSERT_EQ(listRowCount(w.会议组), 2);
    // The cast holds only if 会议组's widget is a QListView, which the icon and rectangle checks
    // below need.
    auto* view = static_cast<QListView*>(QtObjects::widget(w.会议组));
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(listRowImage(w.会议组, row), 2);
        const QIcon icon = view->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>();
        // Both images go to ARGB32 so that a difference in pixel format alone does not fail the
        // compare.
        EXPECT_EQ(icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
                  QImage(directory.file("pictures/group2.png")).convertToFormat(QImage::Format_ARGB32));
        // The picture above the name, not the name itself.
        const QRect item = view->visualRect(view->model()->index(row, 0));
        // The item must be at least the 32-pixel picture plus one text line high, and its top 32
        // pixels must show a picture, which puts the picture above the name.
        EXPECT_GE(item.height(), 32 + view->fontMetrics().height()) << row;
        EXPECT_TRUE(showsPicture(view->viewport(), QRect(item.topLeft(), QSize(item.width(), 32)))) << row;
    }
}

TEST_F(GroupsTest, GroupsAreSavedChangedAndDeletedWithTheirMessages)
{
    MainWindow& w = openGroups();
    EXPECT_EQ(listRowCount(w.会议组), 0);
    // One Ok is queued for each message: a delete with no group chosen and a save of an empty
    // form, both refused.
    person.answerMessage(AnswerOk).answerMessage(AnswerOk);
    click(w.删除会议组);
    click(w.保存会议组);

    click(w.分组复写);
    fillGroupForm("第一'组", "三楼", "上午");
    person.answerMessage(AnswerOk);
    click(w.保存会议组);
    EXPECT_TEXT_EQ("", w.分组名称.content());
    EXPECT_TEXT_EQ("三楼", w.分组地点.content());   // kept for the next group
    // The name with a quote is stored as typed, and 召集人 and 联络员, left empty, are stored as one
    // space each.
    EXPECT_EQ(rows("select * from 会议分组 where 会议编号=1", {"分组名称", "分组地点", "分组时间", "召集人", "联络员", "会议编号"}),
              TextList{"第一'组|三楼|上午| | |1"});
    ASSERT_EQ(listRowCount(w.会议组), 1);

    // Choosing the row loads its fields, so the next save changes that group instead of adding
    // one. After the save currentGroupId is 0 again.
    clickListRow(w.会议组, 0);
    EXPECT_TEXT_EQ("第一'组", w.分组名称.content());
    w.召集人.setContent("王");
    person.answerMessage(AnswerOk);
    click(w.保存会议组);
    EXPECT_EQ(rows("select * from 会议分组 where 会议编号=1", {"召集人"}), TextList{"王"});
    EXPECT_EQ(currentGroupId, 0);

    addDelegate("甲", "张三", "男", "1");
    exec("update 代表信息 set 分组编号=(select 分组id from 会议分组 where 会议编号=1) where 会议编号=1");
    clickListRow(w.会议组, 0);
    // The first delete is cancelled and changes nothing. The second is confirmed, and then its
    // success message is answered.
    person.answerMessage(AnswerCancel).answerMessage(AnswerOk).answerMessage(AnswerOk);
    click(w.删除会议组);
    click(w.删除会议组);
    // Messages are listed as text|caption in the order shown. The first two come from the clicks
    // on the empty page at the top.
    EXPECT_EQ(messageTexts(), (TextList{"请先选中待删除的会议组项！|注意", "会议组名称、会议地点、日期为必填项目！|警示",
                                         "成功增加会议组！|注意", "成功修改会议组信息！|注意",
                                         "真的要删除当前会议组吗？\r\n删除的信息将不能恢复！|警告",
                                         "真的要删除当前会议组吗？\r\n删除的信息将不能恢复！|警告",
                                         "成功删除会议组！|注意"}));
    EXPECT_TRUE(rows("select * from 会议分组 where 会议编号=1", {"分组名称"}).empty());
    EXPECT_EQ(groupOf("张三"), 0);   // released
    EXPECT_EQ(listRowCount(w.会议组), 0);
}

TEST_F(GroupsTest, ARefusedSaveOrDeleteSaysSoAndChangesNothing)
{
    // The group has one member, 成员, so deleting the group has to release him.
    exec("insert  into 会议分组 (分组名称,分组地点,分组时间,会议编号) values ('A','一楼','上午',1)");
    addDelegate("甲", "成员", "男", "1");
    exec("update 代表信息 set 分组编号=(select 分组id from 会议分组 where 分组名称='A') where 会议编号=1");
    MainWindow& w = openGroups();
    // The trigger makes the insert fail. The failure is told, and the form keeps what was typed
    // for another try.
    refuse("insert", "会议分组");
    fillGroupForm("B", "二楼", "下午");
    person.answerMessage(AnswerOk);
    click(w.保存会议组);
    EXPECT_TEXT_EQ("B|二楼|下午", w.分组名称.content() + "|" + w.分组地点.content() + "|" + w.分组时间.content());

    // The group stays while its member cannot be released.
    refuse("update", "代表信息");
    clickListRow(w.会议组, 0);
    person.answerMessage(AnswerOk).answerMessage(AnswerOk);
    click(w.删除会议组);
    EXPECT_EQ(messageTexts(), (TextList{"保存失败！|注意", "真的要删除当前会议组吗？\r\n删除的信息将不能恢复！|警告",
                                         "删除失败！|注意"}));
    // With updates of 代表信息 refused, the delete fails as a whole, so the group row and the member's
    // group both stay.
    EXPECT_EQ(rows("select * from 会议分组 where 会议编号=1", {"分组名称"}), TextList{"A"});
    EXPECT_NE(groupOf("成员"), 0);
    EXPECT_EQ(listRowCount(w.会议组), 1);
}

TEST_F(GroupsTest, BackFromTheMemberPageTheEmptyFormIsANewGroup)
{
    exec("insert  into 会议分组 (分组名称,分组地点,分组时间,会议编号) values ('A组','一楼','上午',1)");
    addDelegate("甲", "成员", "男", "1");
    exec("update 代表信息 set 分组编号=(select 分组id from 会议分组 where 分组名称='A组') where 会议编号=1");
    MainWindow& w = openGroups();
    // Picks A组 on the member page (单选框5), then goes back with 单选框4. The form then has no group
    // chosen, so a delete asks for a choice and a save adds a new group rather than writing over
    // A组.
    auto pickOnTheMemberPageAndGoBack = [&] {
        click(w.单选框5);
        clickListRow(w.会议组, 0);
        ASSERT_EQ(memberRows(), TextList{"成员+"});
        click(w.单选框4);
    };
    pickOnTheMemberPageAndGoBack();
    person.answerMessage(AnswerOk);
    click(w.删除会议组);
    fillGroupForm("B组", "二楼", "下午");
    person.answerMessage(AnswerOk);
    click(w.保存会议组);
    // A second round, with B组 now present, still leaves no group chosen on the form page.
    pickOnTheMemberPageAndGoBack();
    person.answerMessage(AnswerOk);
    click(w.删除会议组);
    EXPECT_EQ(messageTexts(), (TextList{"请先选中待删除的会议组项！|注意", "成功增加会议组！|注意",
                                         "请先选中待删除的会议组项！|注意"}));
    EXPECT_EQ(rows("select * from 会议分组 where 会议编号=1 order by 分组id", {"分组名称", "分组地点"}),
              (TextList{"A组|一楼", "B组|二楼"}));
    // A组 keeps its id, and 成员 is still in it.
    EXPECT_EQ(rows("select * from 会议分组 where 分组名称='A组'", {"分组id"}),
              TextList{toText(groupOf("成员"))});
}

TEST_F(GroupsTest, AGroupListsItsMembersAndTheUngroupedOnly)
{
    exec("insert  into 会议分组 (分组名称,会议编号) values ('A',1)");
    exec("insert  into 会议分组 (分组名称,会议编号) values ('B',1)");
    addDelegate("甲", "成员", "男", "1");
    addDelegate("甲", "散户", "男", "2");
    // 外会 is added with a fifth argument of 2 and never shows in these lists.
    addDelegate("甲", "外会", "男", "3", 2);
    exec("update 代表信息 set 分组编号=(select 分组id from 会议分组 where 分组名称='A') where 姓名='成员'");
    MainWindow& w = openGroups();
    click(w.单选框5);
    // 单选框5 turns 会议组选择夹 to its second page, index 1.
    EXPECT_EQ(w.会议组选择夹.currentPage(), 1);
    clickListRow(w.会议组, 0);
    EXPECT_EQ(memberRows(), (TextList{"成员+", "散户-"}));
    // Group B lists only 散户, because a delegate who is in another group is not offered.
    clickListRow(w.会议组, 1);
    EXPECT_EQ(memberRows(), TextList{"散户-"});

    // Row 0 of B's list is 散户, the only ungrouped delegate.
    clickListRowTick(w.当前组代表, 0);   // 散户 ticked
    person.answerMessage(AnswerOk);
    click(w.保存分组代表);
    EXPECT_TEXT_EQ("成功保存会议组！|注意", messageTexts().back());
    EXPECT_NE(groupOf("散户"), 0);
    EXPECT_NE(groupOf("散户"), groupOf("成员"));
    // After the save currentGroupId is 0, so the next save finds no group.
    EXPECT_EQ(currentGroupId, 0);
    click(w.保存分组代表);   // no group chosen again: nothing

    clickListRow(w.会议组, 0);
    // In A's list row 0 is 成员, shown ticked. Clicking the tick unticks him, and saving releases
    // him to 0.
    clickListRowTick(w.当前组代表, 0);   // 成员 no longer ticked
    person.answerMessage(AnswerOk);
    click(w.保存分组代表);
    EXPECT_EQ(groupOf("成员"), 0);
    click(w.单选框4);
    // Going back to the form page empties the member list.
    EXPECT_EQ(listRowCount(w.当前组代表), 0);
}

TEST_F(GroupsTest, MembersAreSavedAllTogetherOrNotAtAll)
{
    exec("insert  into 会议分组 (分组名称,会议编号) values ('A',1)");
    addDelegate("甲", "一", "男", "1");
    addDelegate("甲", "二", "男", "2");
    MainWindow& w = openGroups();
    click(w.单选框5);
    clickListRow(w.会议组, 0);
    // The first row's update is refused: the second is not kept either.
    const Text refusal = refuse("update", "代表信息", "old.姓名='一'");
    clickListRowTick(w.当前组代表, 0);
    clickListRowTick(w.当前组代表, 1);
    person.answerMessage(AnswerOk);
    click(w.保存分组代表);
    EXPECT_EQ(messageTexts(), TextList{"保存失败！|注意"});
    EXPECT_EQ(groupOf("二"), 0);
    EXPECT_TRUE(listRowChecked(w.当前组代表, 1));   // the ticks stay for another try

    exec("drop trigger " + refusal);
    person.answerMessage(AnswerOk);
    click(w.保存分组代表);
    EXPECT_TEXT_EQ("成功保存会议组！|注意", messageTexts().back());
    EXPECT_NE(groupOf("一"), 0);
    EXPECT_NE(groupOf("二"), 0);
}

// Another desk groups 一 in B while this desk lists the ungrouped for A.
TEST_F(GroupsTest, ADelegateGroupedByAnotherDeskIsNamedAndKeepsHisGroup)
{
    exec("insert  into 会议分组 (分组名称,会议编号) values ('A',1)");
    exec("insert  into 会议分组 (分组名称,会议编号) values ('B',1)");
    addDelegate("甲", "一", "男", "1");
    addDelegate("甲", "二", "男", "2");
    MainWindow& w = openGroups();
    click(w.单选框5);
    clickListRow(w.会议组, 0);
    // This runs after this desk listed A's candidates, so its list still shows 一 as ungrouped and
    // lets him be ticked.
    exec("update 代表信息 set 分组编号=(select 分组id from 会议分组 where 分组名称='B') where 姓名='一'");
    clickListRowTick(w.当前组代表, 0);
    clickListRowTick(w.当前组代表, 1);
    person.answerMessage(AnswerOk);
    // Two answers are queued: one for the message naming 一 and one for the success message.
    person.answerMessage(AnswerOk);
    click(w.保存分组代表);
    EXPECT_EQ(messageTexts(), (TextList{"下列代表已被分到其他组，未加入本组：\r\n一|注意", "成功保存会议组！|注意"}));
    EXPECT_EQ(groupOf("一"), idOf("select * from 会议分组 where 分组名称='B'", "分组id"));
    EXPECT_EQ(groupOf("二"), idOf("select * from 会议分组 where 分组名称='A'", "分组id"));
}

// This desk shows group 二组, its members listed and ticked or its fields
// in the form, when the other desk deletes it. Saving it then is told, the
// list shows the groups there are, and nothing is stored: no delegate takes
// or keeps the deleted group's number, and no group changes.
TEST_F(GroupsTest, ASaveIntoAGroupAnotherDeskDeletedIsToldAndStoresNothing)
{
    // The second desk runs as its own process on the same data for both rounds.
    OtherDesk other;
    for (const bool members : {true, false}) {
        SCOPED_TRACE(members ? "its members" : "its fields");
        exec("delete from 代表信息 where 会议编号=1");
        exec("delete from 会议分组 where 会议编号=1");
        exec("insert  into 会议分组 (分组名称,分组地点,分组时间,召集人,会议编号) values ('一组','甲','上午','王',1)");
        exec("insert  into 会议分组 (分组名称,分组地点,分组时间,召集人,会议编号) values ('二组','乙','下午','李',1)");
        addDelegate("甲", "一", "男", "1");
        addDelegate("甲", "二", "男", "2");
        addDelegate("甲", "三", "男", "3");
        exec("update 代表信息 set 分组编号=(select 分组id from 会议分组 where 分组名称='二组') where 姓名='三'");
        // The first round opens the window. The second reuses it and only chooses the menu item
        // again.
        MainWindow& w = window ? *window : openGroups();
        chooseMenuItem(w.会议分组);
        click(members ? w.单选框5 : w.单选框4);
        // Row 1 is 二组, the group the other desk deletes.
        clickListRow(w.会议组, 1);
        if (members) {
            ASSERT_EQ(memberRows(), (TextList{"一-", "二-", "三+"}));
            clickListRowTick(w.当前组代表, 0);
            clickListRowTick(w.当前组代表, 1);
        } else {
            ASSERT_TEXT_EQ("二组", w.分组名称.content());
            w.召集人.setContent("新召集人");
        }

        other.chooseMenuItem("会议分组");
        // The other desk finds 二组 by the text in column 0 rather than by a fixed row.
        other.clickListRow("会议组", other.rowOf("会议组", 0, "二组"));
        ASSERT_EQ(other.click("删除会议组").back(), "成功删除会议组！|注意");
        // The snapshot is taken after the other desk's delete, so anything this desk's save writes
        // would differ from it.
        const TextList before = meetingRows(1);

        person.answerMessage(AnswerOk);
        click(members ? w.保存分组代表 : w.保存会议组);
        EXPECT_TEXT_EQ("该会议组已被删除！|注意", lastMessage());
        EXPECT_EQ(meetingRows(1), before);
        // No delegate may point at a group id that is gone. 三 was in 二组, so he must stay released
        // after this save.
        EXPECT_EQ(rows("select * from 代表信息 where 分组编号<>0 and 分组编号 not in (select 分组id from 会议分组)",
                       {"姓名"}),
                  TextList{});
        ASSERT_EQ(listRowCount(w.会议组), 1);
        EXPECT_TEXT_EQ("一组", listCellText(w.会议组, 0, 0));
        EXPECT_EQ(listRowCount(w.当前组代表), 0);
        EXPECT_EQ(currentGroupId, 0);
    }
}

} // namespace
