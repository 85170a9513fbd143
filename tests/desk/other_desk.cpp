// The other desk (other_desk.h): the test's side, which starts the process
// and speaks to it, and the process's side, an entry of this test program
// that opens the main window and does what it is told, one line at a time.
//
// A line to the desk is a command, its fields separated by tabs: a verb,
// then a unit's name, then up to two numbers or a text. The desk answers
// with lines that start with "desk ": "shown" with the text and caption of
// each message shown, "row" with the fields of each row of a list asked
// for, "line" with the cells of each row of a grid document, "text" with a
// caption or a state asked for, "refused" when the press could not be made
// or the name is none of the window's, and "done" last. Fields are UTF-8
// with "\", tab, CR and LF written as "\\", "\t", "\r" and "\n".
#include "tests/desk/other_desk.h"
#include "desk/main_window.h"
#include "state/globals.h"
#include "tests/support/gbk_print.h"
#include "tests/support/scripted_interaction.h"
#include "tests/support/test_end.h"
#include "tests/support/user_actions.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <string>

// Takes the place of the C library's time for the whole test program (the
// program's clock is read through it), standing still while kFixedClock is
// set.
extern "C" time_t time(time_t* stored)
{
    time_t now;
    // kFixedClock names an environment variable whose text is read as whole seconds with atoll, so
    // a text that is no number gives 0. The other desk's process inherits the environment, so both
    // desks see the same fixed clock.
    if (const char* fixed = std::getenv(kFixedClock))
        now = static_cast<time_t>(std::atoll(fixed));
    else {
        timespec t{};
        // Without the variable, the real clock's whole seconds are returned and the nanoseconds
        // are dropped.
        clock_gettime(CLOCK_REALTIME, &t);
        now = t.tv_sec;
    }
    // As with the C library's time, a non-null pointer receives the same value that is returned.
    if (stored)
        *stored = now;
    return now;
}

namespace {

// Converts to UTF-8 first, then writes the four characters as two-character escapes, so a field
// never holds a raw tab or line break. The bytes of a multi-byte UTF-8 character are all 0x80 or
// above, so none of them is taken for one of these. For example a, tab, b becomes the four
// characters a, \, t, b.
std::string escaped(const Text& text)
{
    std::string out;
    for (char c : gbkToUtf8(text)) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

// The fields of one line.
TextList fields(const std::string& line)
{
    TextList result;
    std::string field;
    // A raw tab ends a field. A backslash takes the next character, turning t, r and n into tab,
    // CR and LF and keeping any other character as it is, so "\\" gives one backslash. A backslash
    // at the very end is kept. Each field goes back to GBK, and an empty line still gives one
    // empty field.
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\t') {
            result.push_back(utf8ToGbk(field));
            field.clear();
        } else if (line[i] == '\\' && i + 1 < line.size()) {
            const char c = line[++i];
            field += c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
        } else {
            field += line[i];
        }
    }
    result.push_back(utf8ToGbk(field));
    return result;
}

std::string joined(const TextList& list)
{
    std::string line;
    // Escapes each text and joins them with tabs. An empty list gives an empty line, which fields
    // reads back as one empty field.
    for (size_t i = 0; i < list.size(); ++i)
        line += (i == 0 ? "" : "\t") + escaped(list[i]);
    return line;
}

std::string locationOf(const std::source_location& where)
{
    // Gives "file:line" for the message shown when the other desk refuses a command.
    return std::string(where.file_name()) + ":" + std::to_string(where.line());
}

} // namespace

OtherDesk::OtherDesk(int meeting, const Text& meetingName, std::source_location where)
{
    // The child gets this process's environment plus the meeting's number and its name in UTF-8,
    // which the child test below reads back.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QELVANA_DESK_MEETING", QString::number(meeting));
    environment.insert("QELVANA_DESK_MEETING_NAME", QString::fromStdString(gbkToUtf8(meetingName)));
    process_.setProcessEnvironment(environment);
    // Only the child's standard error is forwarded. Its standard output stays in the pipe and
    // carries the answers this class reads.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The same test program is run with a filter on the child's test. Its name starts with
    // DISABLED_, so the second flag is needed for it to run at all.
    process_.start(QCoreApplication::applicationFilePath(),
                   {QString("--gtest_filter=") + kOtherDeskEntry, "--gtest_also_run_disabled_tests"});
    if (!process_.waitForStarted(30000))
        endTest("the other desk did not start", where);
    // The child says "done" once its window is ready and before it takes any command, and this
    // waits for that line.
    await(where);   // its window open and unlocked
}

OtherDesk::~OtherDesk()
{
    // There is nothing to end if the child has already stopped or never ran.
    if (process_.state() == QProcess::NotRunning)
        return;
    // Closing the write channel after quit also ends the child's input, so its read loop stops
    // either way.
    process_.write("quit\n");
    process_.closeWriteChannel();
    // On a timeout the failure carries everything the child said, and the child is killed so that
    // it does not outlive the test.
    if (!process_.waitForFinished(60000)) {
        ADD_FAILURE() << "the other desk did not end:\n" << said_.toStdString();
        process_.kill();
        process_.waitForFinished(10000);
        return;
    }
    said_ += process_.readAllStandardOutput();
    // A test that has failed already need not hear of the desk's own end.
    if (!testing::Test::HasFatalFailure()) {
        EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
        // The child is a Google Test run of its own, so a nonzero exit code means one of its
        // checks failed. Its output is shown in that case.
        EXPECT_EQ(process_.exitCode(), 0) << "the other desk's own checks failed:\n" << said_.toStdString();
    }
}

void OtherDesk::start(const TextList& command, std::source_location where)
{
    // Sends a command without waiting for the answer. finish or finished read it later, so a test
    // can act on its own window while the other desk is busy.
    process_.write(QByteArray::fromStdString(joined(command) + "\n"));
    if (!process_.waitForBytesWritten(30000))
        endTest("the other desk takes no command: " + joined(command), where);
}

TextList OtherDesk::finish(std::source_location where) { return await(where); }

bool OtherDesk::finished()
{
    // A zero timeout pulls in any bytes that have arrived, without blocking.
    process_.waitForReadyRead(0);
    const QByteArray more = process_.readAllStandardOutput();
    said_ += more;
    pending_ += more;
    // The answer is only looked at, not taken out of pending_, so finish still reads it. "desk
    // done" counts only as a whole line, at the start of the buffer or after a line break.
    return pending_.startsWith("desk done\n") || pending_.contains("\ndesk done\n");
}

TextList OtherDesk::step(const TextList& command, std::source_location where)
{
    start(command, where);
    return await(where);
}

// Reads the child's output line by line until "desk done" and returns the messages the child
// reports. Any other answer lines are kept raw in lastLines_ for the caller to parse.
TextList OtherDesk::await(std::source_location where)
{
    TextList shown;
    // Cleared first so that lastLines_ holds only this command's answer.
    lastLines_.clear();
    for (;;) {
        const qsizetype end = pending_.indexOf('\n');
        if (end < 0) {
            // Two minutes without a byte ends the test, showing the whole transcript.
            if (!process_.waitForReadyRead(120000))
                endTest("the other desk stopped answering; it said:\n" + said_.toStdString(), where);
            const QByteArray more = process_.readAllStandardOutput();
            said_ += more;
            pending_ += more;
            continue;
        }
        const std::string line = pending_.left(end).toStdString();
        pending_.remove(0, end + 1);
        // Lines without the "desk " prefix are the child's Google Test report, which also goes to
        // standard output.
        if (line.rfind("desk ", 0) != 0)
            continue;   // the test program's own report
        const std::string said = line.substr(5);
        if (said == "done")
            return shown;
        if (said == "refused")
            endTest("the other desk's person could not do it (at " + locationOf(where) + "); it said:\n"
                        + said_.toStdString(),
                    where);
        // The kind is the word before the first space, so "text 1" gives kind "text" and the
        // stored line "1". Without a space the values are empty, and the whole word is stored
        // because npos plus one wraps to 0.
        const size_t space = said.find(' ');
        const std::string kind = said.substr(0, space);
        const TextList values = fields(space == std::string::npos ? "" : said.substr(space + 1));
        if (kind == "shown") {
            // Each message becomes "text|caption", with an absent caption left empty. This is the
            // same form messageTexts uses on this desk.
            const Text message = values.at(0) + "|" + (values.size() > 1 ? values[1] : Text());
            shown.push_back(message);
            messages_.push_back(message);
        } else {
            lastLines_.push_back(said.substr(space + 1));
        }
    }
}

TextList OtherDesk::click(const Text& unit, std::source_location where) { return step({"click", unit}, where); }
TextList OtherDesk::pressMouse(const Text& unit, std::source_location where) { return step({"press", unit}, where); }
TextList OtherDesk::chooseMenuItem(const Text& item, std::source_location where) { return step({"menu", item}, where); }
TextList OtherDesk::pressToolButton(int number, std::source_location where)
{
    // The tool bar is always 工具条1.
    return step({"tool", "工具条1", toText(number)}, where);
}
TextList OtherDesk::clickListRow(const Text& list, int row, std::source_location where)
{
    return step({"row", list, toText(row)}, where);
}
TextList OtherDesk::clickListRowTick(const Text& list, int row, std::source_location where)
{
    return step({"tick", list, toText(row)}, where);
}
TextList OtherDesk::clickTreeItem(const Text& tree, int item, int button, std::source_location where)
{
    return step({"item", tree, toText(item), toText(button)}, where);
}
TextList OtherDesk::clickGridCell(const Text& grid, int row, int column, std::source_location where)
{
    return step({"cell", grid, toText(row), toText(column)}, where);
}
TextList OtherDesk::chooseComboItem(const Text& box, int index, std::source_location where)
{
    return step({"choose", box, toText(index)}, where);
}
void OtherDesk::type(const Text& box, const Text& text, std::source_location where) { step({"type", box, text}, where); }
// No unit is named, because the child handles answer and file before it looks up a unit.
void OtherDesk::answerMessage(int answer, std::source_location where) { step({"answer", "", toText(answer)}, where); }
void OtherDesk::answerFile(const Text& path, std::source_location where) { step({"file", "", path}, where); }

std::vector<OtherDesk::Row> OtherDesk::rows(const Text& unit, std::source_location where)
{
    step({"rows", unit}, where);
    std::vector<Row> result;
    for (const std::string& line : lastLines_) {
        const TextList values = fields(line);
        // Every row line must carry the value, tick and image first, and the cells follow them.
        if (values.size() < 3)
            endTest("the other desk gave a row without its number, tick and image: " + line, where);
        // The tick is true only for the field "1".
        result.push_back({toInteger(values[0]), values[1] == "1", toInteger(values[2]),
                          TextList(values.begin() + 3, values.end())});
    }
    return result;
}

Text OtherDesk::caption(const Text& unit, std::source_location where)
{
    step({"caption", unit}, where);
    // Empty when the child gave no text line; otherwise the first field of the first line.
    return lastLines_.empty() ? Text() : fields(lastLines_.front()).at(0);
}

bool OtherDesk::disabled(const Text& unit, std::source_location where)
{
    step({"disabled", unit}, where);
    // True only when the child's first answer line is exactly "1". No line at all counts as false.
    return !lastLines_.empty() && lastLines_.front() == "1";
}

bool OtherDesk::visible(const Text& unit, std::source_location where)
{
    step({"visible", unit}, where);
    return !lastLines_.empty() && lastLines_.front() == "1";
}

std::vector<TextList> OtherDesk::gridTexts(const Text& source, std::source_location where)
{
    return fieldLines({"texts", source}, where);
}

std::vector<TextList> OtherDesk::gridFaces(const Text& source, std::source_location where)
{
    return fieldLines({"faces", source}, where);
}

std::vector<TextList> OtherDesk::fieldLines(const TextList& command, std::source_location where)
{
    step(command, where);
    std::vector<TextList> lines;
    for (const std::string& line : lastLines_)
        lines.push_back(fields(line));
    return lines;
}

int OtherDesk::rowOf(const Text& unit, int column, const Text& text, std::source_location where)
{
    const std::vector<Row> shown = rows(unit, where);
    // The first row whose cell in that column matches wins. A row with too few cells is skipped.
    for (size_t r = 0; r < shown.size(); ++r)
        if (column < static_cast<int>(shown[r].cells.size()) && shown[r].cells[column] == text)
            return static_cast<int>(r);
    // Recorded as a failure without ending the test. The -1 then reaches the child as a row number
    // if the caller passes it on.
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "the other desk shows no " << gbkToUtf8(text) << " in " << gbkToUtf8(unit);
    return -1;
}

std::vector<OtherDesk::Row> listRows(const ListView& list)
{
    std::vector<OtherDesk::Row> shown;
    for (int r = 0; r < listRowCount(list); ++r) {
        OtherDesk::Row row{listRowValue(list, r), listRowChecked(list, r), listRowImage(list, r), {}};
        // At least one cell is read per row, even from a list that reports no columns.
        for (int c = 0; c < std::max(list.columnCount(), 1); ++c)
            row.cells.push_back(listCellText(list, r, c));
        shown.push_back(row);
    }
    return shown;
}

namespace {

// The units and menu items of the main window a command may name.
#define OTHER_DESK_UNITS(X)                                                                                            \
    X(工具条1) X(树型框1) X(选择夹1) X(编辑框1) X(编辑框2) X(组合框1) X(选择框1) X(编辑框3) X(编辑框4) X(编辑框5)     \
    X(编辑框6) X(标签5) X(图片框1) X(按钮5) X(按钮6) X(按钮7) X(按钮1) X(标签18) X(编辑框13) X(按钮2)                 \
    X(超级列表框1) X(超级列表框2) X(编辑框8) X(编辑框9) X(编辑框10) X(编辑框11) X(选择框2) X(编辑框12)               \
    X(确定手动分配) X(删除表项) X(手动分配) X(自动分配) X(房间调整) X(全部清空) X(会议组) X(单选框4) X(单选框5)       \
    X(会议组选择夹) X(分组名称) X(分组时间) X(分组地点) X(召集人) X(联络员) X(分组复写) X(新建会议组) X(保存会议组)   \
    X(删除会议组) X(当前组代表) X(保存分组代表) X(超级列表框3) X(超级列表框4) X(编辑框17) X(编辑框14) X(编辑框16)     \
    X(编辑框15) X(确定手动分配1) X(删除表项1) X(手动分配1) X(自动分配1) X(餐桌调整) X(全部清空1) X(标签13)           \
    X(大会座次模板) X(删除表格) X(大会座次表) X(增加模板) X(删除模板) X(列表框2) X(增删模板) X(单选框3) X(单选框2)   \
    X(单选框1) X(编辑框19) X(修改标题) X(表格1) X(新建座次表) X(删除座次表) X(保存座次表) X(打印预览) X(列表框1)     \
    X(表格3) X(编辑框18) X(台签纸型) X(组合框3) X(增加台签名单) X(删除台签名单) X(生成台签) X(打印预览1) X(横幅)     \
    X(选择夹2) X(超级编辑框2) X(按钮3) X(按钮15) X(按钮17) X(超级按钮2) X(单选框6) X(单选框7) X(超级编辑框1) X(按钮4) \
    X(按钮8) X(按钮9) X(按钮10) X(按钮11) X(按钮12) X(按钮13) X(按钮14) X(超级按钮1) X(按钮18)
// These lists name members of MainWindow. A command may name only these, and namedIn below maps
// each name to its member.
#define OTHER_DESK_MENU_ITEMS(X)                                                                                       \
    X(代表录入) X(会议分组) X(客房分配) X(会场座次) X(宴会座次) X(数据锁定) X(代表报到) X(模表制作) X(分组报表)       \
    X(代表报表) X(座次报表) X(客房报表) X(餐桌报表) X(代表证) X(通讯录) X(台签) X(密码修改) X(数据备份) X(数据恢复)   \
    X(新建会议) X(会议切换) X(退出) X(用户手册) X(关于)

// The units and menu items of `w` by their names.
struct Named {
    std::map<Text, Unit*> units;
    std::map<Text, MenuItem*> items;
    std::map<Text, DataSource*> sources;
};
Named namedIn(MainWindow& w)
{
    Named named;
    // 数据源1 is the only grid document a command can name.
    named.sources["数据源1"] = &w.数据源1;
// #name turns each member's name into its key, so the key a command uses is the member's own name.
#define OTHER_DESK_UNIT(name) named.units[#name] = &w.name;
#define OTHER_DESK_ITEM(name) named.items[#name] = &w.name;
    OTHER_DESK_UNITS(OTHER_DESK_UNIT)
    OTHER_DESK_MENU_ITEMS(OTHER_DESK_ITEM)
#undef OTHER_DESK_UNIT
#undef OTHER_DESK_ITEM
    return named;
}

void say(const std::string& line)
{
    // Flushed after each line because standard output is a pipe here, where the C library buffers
    // fully. Without the flush, the parent could wait on an answer stuck in the buffer.
    std::printf("desk %s\n", line.c_str());
    std::fflush(stdout);
}

// The other desk's person at its main window.
class Desk {
public:
    explicit Desk(MainWindow& w) : named_(namedIn(w)) {}

    // Does one command; false when told to quit.
    bool obey(const TextList& command)
    {
        const Text& verb = command.at(0);
        const Text name = command.size() > 1 ? command[1] : Text();
        const Text value = command.size() > 2 ? command[2] : Text();
        // The optional fourth field is a second number. A tree item with no button given is
        // clicked with the left button.
        const int second = command.size() > 3 ? toInteger(command[3]) : verb == "item" ? LeftButton : 0;
        if (verb == "quit")
            return false;
        if (verb == "texts" || verb == "faces") {
            if (!named_.sources.count(name))
                endTest("the main window has no grid document " + gbkToUtf8(name), std::source_location::current());
            sayGrid(*named_.sources[name], verb == "faces");
            return true;
        }
        if (verb == "answer") {
            person.answerMessage(toInteger(value));
            return true;
        }
        if (verb == "file") {
            person.answerFile(true, value);
            return true;
        }
        if (verb == "menu") {
            if (!named_.items.count(name))
                endTest("the main window has no menu item " + gbkToUtf8(name), std::source_location::current());
            chooseMenuItem(*named_.items[name]);
            return true;
        }
        if (!named_.units.count(name))
            endTest("the main window has no unit " + gbkToUtf8(name), std::source_location::current());
        act(verb, *named_.units[name], value, second);
        return true;
    }

    // Public so that the child test can set its default answer and read the messages shown.
    ScriptedInteraction person;

private:
    template <class U>
    U& as(Unit& unit)
    {
        // A unit of the wrong kind ends the command through endTest, as an unknown name does.
        auto* typed = dynamic_cast<U*>(&unit);
        if (!typed)
            endTest(gbkToUtf8(unit.name()) + " is not a unit of that kind", std::source_location::current());
        return *typed;
    }

    // `second` is a second number: the mouse button of a tree item's click,
    // the column of a grid cell's.
    void act(const Text& verb, Unit& unit, const Text& value, int second)
    {
        const int number = toInteger(value);
        // For "row", a list box is tried before a list view because the two take a row click
        // through different calls. Every verb the child does not know ends the command.
        if (verb == "click")
            click(unit);
        else if (verb == "press")
            pressMouse(unit);
        else if (verb == "tool")
            pressToolButton(as<ToolBar>(unit), number);
        else if (verb == "row" && dynamic_cast<ListBox*>(&unit))
            clickListRow(as<ListBox>(unit), number);
        else if (verb == "row")
            clickListRow(as<ListView>(unit), number);
        else if (verb == "tick")
            clickListRowTick(as<ListView>(unit), number);
        else if (verb == "item")
            clickTreeItem(as<TreeView>(unit), number, second);
        else if (verb == "cell")
            clickGridCell(as<GridTable>(unit), number, second);
        else if (verb == "choose")
            chooseComboItem(as<ComboBox>(unit), number);
        else if (verb == "type")
            as<EditBox>(unit).setContent(value);
        else if (verb == "rows")
            sayRows(unit);
        else if (verb == "caption")
            say("text " + escaped(unit.caption()));
        else if (verb == "disabled")
            say(std::string("text ") + (unit.disabled() ? "1" : "0"));
        else if (verb == "visible")
            say(std::string("text ") + (unit.visible() ? "1" : "0"));
        else
            endTest("no command " + gbkToUtf8(verb), std::source_location::current());
    }

    static void sayGrid(const DataSource& source, bool faces)
    {
        // Grid rows and columns count from 1. With faces, each cell's font name is sent instead of
        // its text.
        for (int r = 1; r <= tableRowCount(source); ++r) {
            TextList cells;
            for (int c = 1; c <= tableColumnCount(source); ++c)
                cells.push_back(faces ? cellFontName(source, r, c) : cellText(source, r, c));
            say("line " + joined(cells));
        }
    }

    static void sayRow(int value, bool ticked, int image, const TextList& cells)
    {
        // The value, tick and image are joined first, then a tab and the escaped cells follow,
        // which is the shape rows() on the parent reads.
        say("row " + joined(TextList{toText(value), ticked ? "1" : "0", toText(image)}) + "\t" + joined(cells));
    }

    void sayRows(Unit& unit)
    {
        if (auto* list = dynamic_cast<ListView*>(&unit)) {
            for (const OtherDesk::Row& row : listRows(*list))
                sayRow(row.value, row.ticked, row.image, row.cells);
        } else if (auto* tree = dynamic_cast<TreeView*>(&unit)) {
            // For a tree, the tick field says whether the item has children.
            for (int i = 0; i < treeItemCount(*tree); ++i)
                sayRow(treeItemValue(*tree, i), treeItemHasChildren(*tree, i) != 0, treeItemImage(*tree, i),
                       {treeItemText(*tree, i)});
        } else {
            // Any unit that is neither a list view nor a tree must be a list box, or as ends the
            // command.
            auto& box = as<ListBox>(unit);
            for (int i = 0; i < box.itemCount(); ++i)
                sayRow(box.itemValue(i), false, 0, {box.itemText(i)});
        }
    }

    Named named_;
};

// Not a test of its own: the other desk of the tests of two desks, which
// start it (OtherDesk) on their program directory and tell it what to do
// on its standard input.
TEST(OtherDeskChild, DISABLED_DoesWhatItIsTold)
{
    resetGlobals();
    // The meeting's number and name come from the variables that OtherDesk's constructor set.
    currentMeetingId = toInteger(qgetenv("QELVANA_DESK_MEETING").toStdString());
    currentMeetingName = utf8ToGbk(qgetenv("QELVANA_DESK_MEETING_NAME").toStdString());
    auto* w = loadWindow<MainWindow>(nullptr, false);
    ASSERT_NE(w, nullptr);
    Desk desk(*w);
    // Sets Ok as the answer to every message shown in this process.
    desk.person.answerEveryMessage(AnswerOk);
    // Locks the data and then says the first "done", which OtherDesk's constructor waits for.
    chooseMenuItem(w->数据锁定);
    say("done");
    // Reads one command per line. The loop ends on quit or when the parent closes the input.
    for (std::string line; std::getline(std::cin, line);) {
        // Counted before the command so that only the messages it caused are reported.
        const size_t before = desk.person.messages().size();
        bool more = true;
        try {
            more = desk.obey(fields(line));
        } catch (const testing::AssertionException&) {
            say("refused");
        }
        const auto shown = desk.person.messages();
        // Message lines are sent before "done", so the parent's await collects them along with
        // this command.
        for (size_t i = before; i < shown.size(); ++i)
            say("shown " + joined({shown[i].text, shown[i].caption}));
        say("done");
        if (!more)
            break;
    }
    // The window is closed and pending events are run before the child test returns.
    closeWindow(*w);
    processEvents();
}

} // namespace
