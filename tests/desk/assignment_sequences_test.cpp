// Seeded random sequences of what the persons at two desks on one meeting
// do on the room and the banquet-table pages, by real clicks, each desk a
// process of its own and each desk's steps between the other's: picks,
// cancels, commits, automatic runs, exclusions, mode switches, deletions of
// rooms, tables and delegates, new delegates, clear-alls, and delegates
// seated on the seating chart by clicks in its cells, which is then saved.
// After every step of either desk the stored counts must still be those of
// the delegates, after a chart save every stored seat must be where the
// delegate's name stands, and no step may report a failure. The steps that
// write must mostly have stored something, or a fault that undoes every
// write would pass.
#include "tests/desk/desk_fixture.h"
#include "tests/desk/hall_template.h"

#include <climits>
#include <functional>
#include <map>
#include <random>

namespace {

class AssignmentSequenceTest : public DeskTest {
protected:
    // A step takes the desk it is drawn for.
    struct Step {
        const char* name;
        int weight;
        bool writes;   // what it is for is a change of the stored data
        std::function<void(OtherDesk&)> act;
    };
    // The units of one assignment page, by their names.
    struct Page {
        Text menu, places, pending, confirm, cancel, refresh, automatic, adjust, clearAll;
    };
    // One desk of a sequence: a process of its own, and every step it can take.
    struct Desk {
        std::string name;
        OtherDesk& d;
        Text menu;
        std::vector<Step> steps;
    };

    AssignmentSequenceTest()
    {
        exec("insert  into 会议信息 (会议编号,会议名称,表1) values (1,'一号会','图')");
        for (int i = 0; i < 20; ++i)
            addDelegate("O" + toText(i / 5 + 1), "代表" + toText(i), i % 5 == 1 || i % 5 == 4 ? "女" : "男",
                        (i < 10 ? "0" : "") + toText(i));
        for (int beds : {1, 2, 2, 3, 4})
            exec("insert  into 房间信息 (宾馆名称,房间编号,房间类别,房间人数,已住人数,性别,会议编号) values ('宾馆','"
                 + toText(201 + rooms_++) + "','标准'," + toText(beds) + ",0,'无',1)");
        for (int seats : {3, 5, 8})
            exec("insert  into 餐桌信息 (餐厅名称,餐桌编号,可坐人数,已坐人数,会议编号) values ('大厅','"
                 + toText(1 + tables_++) + "号桌'," + toText(seats) + ",0,1)");
        Window scratch{"scratch", {0, 0, 10, 10}, ""};
        DataSource hall{scratch, "hall"};
        drawHall(hall, kSeatRows, kSeatColumns);
        EXPECT_TRUE(execSql(db, "insert into 自制模板 (表格次序,模板名称,会议编号,模板) values (1,'图',1,?)",
                            tableToBytes(hall)));
    }
    int any(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    // What the open chart of desk `d` shows against what the delegates of
    // meeting 1 have stored as their seat in it: each delegate once, and
    // stored where the name stands.
    TextList seatFaults(OtherDesk& d)
    {
        const std::vector<TextList> texts = d.gridTexts("数据源1"), faces = d.gridFaces("数据源1");
        auto at = [](const std::vector<TextList>& grid, int r, int c) {
            return r <= static_cast<int>(grid.size()) && c <= static_cast<int>(grid[r - 1].size()) ? grid[r - 1][c - 1]
                                                                                                 : Text();
        };
        std::map<Text, Text> shown;   // delegate id -> seat label
        TextList faults;
        for (int r = 3; r <= kSeatRows + 2; ++r)
            for (int c = 2; c <= kSeatColumns + 1; ++c) {
                const Text face = at(faces, r, c);
                const bool seated = !face.empty() && face.find_first_not_of("0123456789") == Text::npos
                                 && face.find_first_not_of('0') != Text::npos;
                if (at(texts, r, c).empty() || !seated)
                    continue;
                if (!shown.emplace(face, at(texts, r, 1) + at(texts, 2, c) + "列").second)
                    faults.push_back(face + " 坐了两处");
            }
        for (const Text& row : rows("select * from 代表信息 where 会议编号=1", {"代表id", "表1"})) {
            const Text id = row.substr(0, row.find('|')), stored = row.substr(row.find('|') + 1);
            const auto seat = shown.find(id);
            if (stored != (seat == shown.end() ? "0" : seat->second))
                faults.push_back(id + " 存的座次 " + stored);
        }
        return faults;
    }
    int count(OtherDesk& d, const Text& unit) { return static_cast<int>(d.rows(unit).size()); }

    // The steps of both pages. A step that needs the other mode switches
    // to it first, as a person would.
    std::vector<Step> pageSteps(const Page& p)
    {
        auto manual = [this, p](OtherDesk& d) {
            if (!d.visible(p.pending) || count(d, "树型框1") == 0)
                d.click(p.refresh);
        };
        return {
            {"refresh", 2, false, [p](OtherDesk& d) { d.click(p.refresh); }},
            {"pick", 10, false,
             [this, p, manual](OtherDesk& d) {
                 manual(d);
                 if (count(d, p.places) == 0 || count(d, "树型框1") == 0)
                     return;
                 d.clickListRow(p.places, any(count(d, p.places)));
                 for (int n = 1 + any(2); n > 0; --n)
                     d.clickTreeItem("树型框1", any(count(d, "树型框1")));
             }},
            {"cancel a pick", 2, false,
             [this, p](OtherDesk& d) {
                 if (!d.visible(p.pending) || count(d, p.pending) == 0)
                     return;
                 d.clickListRow(p.pending, any(count(d, p.pending)));
                 d.click(p.cancel);
             }},
            {"commit", 4, true,
             [p](OtherDesk& d) {
                 if (d.visible(p.pending))
                     d.click(p.confirm);
             }},
            {"automatic run", 3, true, [p](OtherDesk& d) { d.click(p.automatic); }},
            {"maintenance", 1, false, [p](OtherDesk& d) { d.click(p.adjust); }},
            {"clear all", 1, true, [p](OtherDesk& d) { d.click(p.clearAll); }},
            {"delete a delegate", 2, true,
             [this, p](OtherDesk& d) {
                 d.pressToolButton(0);
                 const std::vector<OtherDesk::Row> tree = d.rows("树型框1");
                 const int items = static_cast<int>(tree.size());
                 if (items > 10) {
                     const int item = any(items - 1);
                     d.clickTreeItem("树型框1", tree[item].ticked ? item + 1 : item);   // a delegate, not his organisation
                     d.click("按钮6");
                 }
                 d.chooseMenuItem(p.menu);
             }},
            {"add a delegate", 2, true,
             [this, p](OtherDesk& d) {
                 d.pressToolButton(0);
                 d.click("按钮5");
                 d.type("编辑框1", "新" + toText(++delegates_));
                 d.type("编辑框2", "O" + toText(1 + any(4)));
                 d.type("编辑框6", toText(100 + delegates_));
                 d.chooseComboItem("组合框1", any(2));
                 d.click("按钮7");
                 d.chooseMenuItem(p.menu);
             }},
            {"seat delegates and save the chart", 2, true,
             [this, p](OtherDesk& d) {
                 d.chooseMenuItem("会场座次");
                 d.chooseComboItem("大会座次表", 0);
                 // Organisation items queue nobody; a click on a seat with
                 // nobody queued picks its delegate up or puts one down.
                 const int waiting = count(d, "树型框1");
                 for (int n = waiting > 0 ? any(3) : 0; n > 0; --n)
                     d.clickTreeItem("树型框1", any(waiting));
                 for (int n = 1 + any(2); n > 0; --n)
                     d.clickGridCell("表格1", 3 + any(kSeatRows), 2 + any(kSeatColumns));
                 d.click("保存座次表");
                 const TextList faults = seatFaults(d);
                 stepFaults_.insert(stepFaults_.end(), faults.begin(), faults.end());
                 d.chooseMenuItem(p.menu);
             }},
        };
    }

    // Runs `count` steps, each of a desk drawn at random and drawn by weight
    // from its steps, and checks after each; a failure names the steps that
    // led to it.
    void run(const std::vector<Desk>& desks, int count)
    {
        std::vector<std::discrete_distribution<int>> draws;
        for (const Desk& desk : desks) {
            desk.d.chooseMenuItem(desk.menu);
            std::vector<int> weights;
            for (const Step& s : desk.steps)
                weights.push_back(s.weight);
            draws.emplace_back(weights.begin(), weights.end());
        }
        std::map<std::string, std::pair<int, int>> writing;   // a writing step's draws, and those that stored
        std::string done;
        for (int i = 0; i < count && !HasFatalFailure(); ++i) {
            const int d = any(static_cast<int>(desks.size()));
            const Step& step = desks[d].steps[draws[d](random_)];
            done += desks[d].name + " " + step.name + "; ";
            const TextList before = meetingRows(1);
            const size_t shown = desks[d].d.messages().size();
            step.act(desks[d].d);
            TextList found = countFaults();
            found.insert(found.end(), stepFaults_.begin(), stepFaults_.end());
            stepFaults_.clear();
            const TextList& messages = desks[d].d.messages();
            for (size_t m = shown; m < messages.size(); ++m)
                if (findText(messages[m], "失败") != -1)
                    found.push_back("报了失败：" + messages[m]);
            if (step.writes) {
                ++writing[step.name].first;
                writing[step.name].second += meetingRows(1) != before;
            }
            std::string faults;
            for (const Text& fault : found)
                faults += gbkToUtf8(fault) + "\n";
            ASSERT_EQ(faults, "") << "after step " << i << ": " << done;
        }
        int drawn = 0, stored = 0;
        for (const auto& [name, counts] : writing) {
            EXPECT_GT(counts.second, 0) << name << " never stored anything";
            drawn += counts.first;
            stored += counts.second;
        }
        EXPECT_GE(stored * 2, drawn) << stored << " of " << drawn << " writing steps stored something";
    }

    // A desk on `page` that takes the page's steps and `own` ones.
    Desk desk(const std::string& name, OtherDesk& d, const Page& page, const std::vector<Step>& own)
    {
        std::vector<Step> steps = pageSteps(page);
        steps.insert(steps.end(), own.begin(), own.end());
        return {name, d, page.menu, steps};
    }
    // A step of the maintenance mode, which it switches to first; it acts
    // while the list holds `fewest` to `most` places.
    Step maintenanceStep(const char* name, const Page& p, int fewest, int most, std::function<void(OtherDesk&)> act)
    {
        return {name, 2, true, [this, p, fewest, most, act](OtherDesk& d) {
                    if (d.visible(p.pending))
                        d.click(p.adjust);
                    const int places = count(d, p.places);
                    if (places >= fewest && places <= most)
                        act(d);
                }};
    }

    Desk roomDesk(const std::string& name, OtherDesk& d)
    {
        const Page page{"客房分配", "超级列表框1", "超级列表框2", "确定手动分配", "删除表项",
                        "手动分配", "自动分配", "房间调整", "全部清空"};
        return desk(name, d, page, {
            {"exclude", 1, false,
             [this](OtherDesk& d) {
                 if (count(d, "树型框1") == 0)
                     return;
                 const int item = any(count(d, "树型框1"));
                 d.clickTreeItem("树型框1", item);
                 d.clickTreeItem("树型框1", item, RightButton);
             }},
            {"tick", 1, false,
             [this](OtherDesk& d) {
                 if (count(d, "超级列表框1") > 0)
                     d.clickListRowTick("超级列表框1", any(count(d, "超级列表框1")));
             }},
            maintenanceStep("delete rooms", page, 3, INT_MAX,
                            [this](OtherDesk& d) {
                                d.clickListRowTick("超级列表框1", any(count(d, "超级列表框1")));
                                d.click("删除表项");
                            }),
            maintenanceStep("add rooms", page, 0, 6,
                            [this](OtherDesk& d) {
                                d.type("编辑框8", "宾馆");
                                d.type("编辑框9", "标准");
                                d.type("编辑框10", toText(301 + rooms_));
                                d.type("编辑框11", toText(301 + rooms_ + 1));
                                d.type("编辑框12", toText(1 + any(3)));
                                rooms_ += 2;
                                d.click("确定手动分配");
                            }),
        });
    }

    Desk tableDesk(const std::string& name, OtherDesk& d)
    {
        const Page page{"宴会座次", "超级列表框3", "超级列表框4", "确定手动分配1", "删除表项1",
                        "手动分配1", "自动分配1", "餐桌调整", "全部清空1"};
        return desk(name, d, page, {
            maintenanceStep("delete a table", page, 3, INT_MAX,
                            [this](OtherDesk& d) {
                                d.clickListRow("超级列表框3", any(count(d, "超级列表框3")));
                                d.click("删除表项1");
                            }),
            maintenanceStep("add tables", page, 0, 6,
                            [this](OtherDesk& d) {
                                d.type("编辑框17", "大厅");
                                d.type("编辑框14", toText(2 + any(4)));
                                d.type("编辑框16", toText(10 + tables_));
                                d.type("编辑框15", toText(10 + tables_ + 1));
                                tables_ += 2;
                                d.click("确定手动分配1");
                            }),
        });
    }

    static constexpr int kSeatRows = 4, kSeatColumns = 5;
    std::mt19937 random_{20241210};
    int rooms_ = 0, tables_ = 0, delegates_ = 0;
    TextList stepFaults_;   // found inside the last step
};

TEST_F(AssignmentSequenceTest, RoomCountsHoldAfterEveryStepOfEitherDesk)
{
    OtherDesk first, second;
    run({roomDesk("first", first), roomDesk("second", second)}, 500);
}

TEST_F(AssignmentSequenceTest, TableCountsHoldAfterEveryStepOfEitherDesk)
{
    OtherDesk first, second;
    run({tableDesk("first", first), tableDesk("second", second)}, 500);
}

} // namespace
