#pragma once
// Another desk: the test program again, started as a process of its own on
// the test's program directory (QELVANA_HOME), with its main window open on
// a meeting and its lock released, as a person at a second desk has it. It
// shares nothing with the test's process but the files: its globals, its
// connection and its windows are its own.
//
// It is driven one step at a time: each step is done by the other desk's
// person on its own main window, through the same presses as the tests'
// (tests/support/user_actions.h), and returns once the desk has done it
// with the messages the desk showed meanwhile. Units and menu items are
// named as MainWindow names its members ("按钮7", "会议组", "代表报到"). A
// message box with no answer given is answered OK. A press the other desk's
// person could not make ends the test, as such a press does here.
#include "common/text/text.h"
#include "common/windows/list_view.h"

#include <QByteArray>
#include <QProcess>

#include <source_location>
#include <vector>

// The entry the test program runs as the other desk, by its exact name
// (tests/CMakeLists.txt leaves it out of the tests).
inline const char* const kOtherDeskEntry = "OtherDeskChild.DISABLED_DoesWhatItIsTold";
// Set to a number of seconds since 1970, the program's clock (the time of
// day its texts and names are made from) stands at that second, in this
// process and in the other desks started meanwhile.
inline const char* const kFixedClock = "QELVANA_TEST_CLOCK";

class OtherDesk {
public:
    // A row of a list (its stored number, its tick, its image and its cells),
    // an item of a tree (number, whether it holds items, image, and its text
    // as the one cell) or an entry of a list box (number and text).
    struct Row {
        int value = 0;
        bool ticked = false;
        int image = 0;
        TextList cells;
    };

    // Started on meeting `meeting` named `meetingName`; returns when its
    // window is open and unlocked.
    explicit OtherDesk(int meeting = 1, const Text& meetingName = "一号会",
                       std::source_location where = std::source_location::current());
    // Quits the desk: its window closes, and its own checks (every answer
    // given was used) must have passed.
    ~OtherDesk();
    OtherDesk(const OtherDesk&) = delete;
    OtherDesk& operator=(const OtherDesk&) = delete;

    // The person's actions; each gives the messages shown while it ran, each
    // as "text|caption".
    TextList click(const Text& unit, std::source_location where = std::source_location::current());
    // The left button pressed on a unit that takes the mouse (a picture box).
    TextList pressMouse(const Text& unit, std::source_location where = std::source_location::current());
    TextList chooseMenuItem(const Text& item, std::source_location where = std::source_location::current());
    TextList pressToolButton(int number, std::source_location where = std::source_location::current());
    TextList clickListRow(const Text& list, int row, std::source_location where = std::source_location::current());
    TextList clickListRowTick(const Text& list, int row,
                              std::source_location where = std::source_location::current());
    TextList clickTreeItem(const Text& tree, int item, int button = LeftButton,
                           std::source_location where = std::source_location::current());
    // A click on cell (row, column) of a grid unit, scrolled into view.
    TextList clickGridCell(const Text& grid, int row, int column,
                           std::source_location where = std::source_location::current());
    TextList chooseComboItem(const Text& box, int index,
                             std::source_location where = std::source_location::current());
    // The content of an edit box typed anew.
    void type(const Text& box, const Text& text, std::source_location where = std::source_location::current());

    // Answers for the next message box and the next file dialog, in order.
    void answerMessage(int answer, std::source_location where = std::source_location::current());
    void answerFile(const Text& path, std::source_location where = std::source_location::current());

    // What the desk shows: the rows of a list, list box or tree, top down;
    // and a unit's caption (an edit box's content).
    std::vector<Row> rows(const Text& unit, std::source_location where = std::source_location::current());
    Text caption(const Text& unit, std::source_location where = std::source_location::current());
    bool disabled(const Text& unit, std::source_location where = std::source_location::current());
    bool visible(const Text& unit, std::source_location where = std::source_location::current());
    // A grid document of the window ("数据源1"), row by row from row 1 to
    // its last: each cell's text, or each cell's face name.
    std::vector<TextList> gridTexts(const Text& source, std::source_location where = std::source_location::current());
    std::vector<TextList> gridFaces(const Text& source, std::source_location where = std::source_location::current());
    // The number of the first row (or item) whose cell `column` is `text`;
    // -1, failing the test, when none is.
    int rowOf(const Text& unit, int column, const Text& text,
              std::source_location where = std::source_location::current());

    // A step started without waiting for it, to run beside one of this
    // process; finish() waits for it and gives its messages. The command is
    // a verb and its unit, then its numbers or text: "click", "press",
    // "menu" (an item), "tool" ("工具条1", number), "row", "tick", "item"
    // (tree, item, button), "cell" (grid, row, column), "choose", "type".
    void start(const TextList& command, std::source_location where = std::source_location::current());
    TextList finish(std::source_location where = std::source_location::current());
    // True once the step started has been done; never waits.
    bool finished();

    // Every message the desk has shown, as "text|caption".
    const TextList& messages() const { return messages_; }
    qint64 processId() const { return process_.processId(); }

private:
    TextList step(const TextList& command, std::source_location where);
    // The data lines of a step, each split into its fields.
    std::vector<TextList> fieldLines(const TextList& command, std::source_location where);
    // The lines the desk said for the running step, up to its end.
    TextList await(std::source_location where);

    QProcess process_;
    QByteArray said_;       // all it wrote, for the failures
    QByteArray pending_;    // read, not yet taken as lines
    TextList messages_;
    TextList lastLines_;    // the data lines of the last step
};

// The rows of a list of this process's desk, as OtherDesk::rows gives the
// other desk's.
std::vector<OtherDesk::Row> listRows(const ListView& list);
