// Converting every cell of a 1,600 x 10 table (16,000 cells) in the template
// editor: the document kept in memory beside database mode, where the table
// file is written once the command is done. Compare the two in one run.
//
// Painting the editor's grid (a new 50 x 10 table) with one cell holding a
// text without blanks of 200 kB and of 5 MB, beside the same grid with that
// cell holding a short text: "ratio" is the time per paint over the short
// cell's in this run, drawn again as it stands ("repaint") and drawn after
// each change of the text ("changed"). A person sees no difference at 2.
#include "common/files/files.h"
#include "common/program/program.h"
#include "editor/template_editor_window.h"
#include "benchmarks/scratch_directory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <utility>

namespace {

constexpr int kRows = 1600;
constexpr int kColumns = 10;

void fill(DataSource& table)
{
    setTableSize(table, kRows, kColumns);
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= kColumns; ++column)
            setCellText(table, row, column, "会议代表");
}

void convertEveryCell(benchmark::State& state, bool databaseMode)
{
    ScratchDirectory config;
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    setenv("QELVANA_HOME", QELVANA_PROGRAM_DIR, 1);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ensureRuntime();
    const Text file = config.filePath("table.zqd");   // an ASCII temporary path
    {
        Window scratch{"scratch", {0, 0, 10, 10}, ""};
        DataSource table{scratch, "table"};
        fill(table);
        saveGridFile(table, file);
    }
    TextList arguments{"qelvana"};
    if (databaseMode)
        arguments.push_back(file);
    auto* editor = loadWindow<TemplateEditorWindow>(nullptr, false, arguments);
    if (editor == nullptr || editor->databaseMode() != databaseMode) {
        state.SkipWithError("the editor did not open as asked");
        return;
    }
    if (!databaseMode)
        editor->loadTableFile(file);
    for (auto _ : state) {
        triggerMenuItem(editor->简体到繁体);
        triggerMenuItem(editor->繁体到简体);
    }
    state.counters["cells"] = 2 * kRows * kColumns;
    closeWindow(*editor);
    processEvents();
}

// The editor opened as the main window opens it, with a new table.
TemplateEditorWindow* openEditor(const ScratchDirectory& config)
{
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    setenv("QELVANA_HOME", QELVANA_PROGRAM_DIR, 1);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ensureRuntime();
    auto* editor = loadWindow<TemplateEditorWindow>(nullptr, false, TextList{"qelvana"});
    if (editor)
        triggerMenuItem(editor->新建);
    return editor;
}

// Digits without a blank, `bytes` long.
Text runOfDigits(long long bytes)
{
    Text text;
    text.reserve(static_cast<size_t>(bytes));
    for (long long i = 0; i < bytes; ++i)
        text.push_back(static_cast<char>('0' + i % 10));
    return text;
}

constexpr long long kShortCell = 8, kLongCell = 200'000, kHugeCell = 5'000'000;

// Seconds per paint in this run, by text size and whether the text changed.
std::map<std::pair<long long, bool>, double>& secondsPerPaint()
{
    static std::map<std::pair<long long, bool>, double> seconds;
    return seconds;
}

// Arguments: the bytes of cell (2, 2), and 1 when the text changes before
// each paint (its first bytes, to a number not shown before; the change
// itself is not timed).
void paintGrid(benchmark::State& state)
{
    const long long bytes = state.range(0);
    const bool changed = state.range(1) != 0;
    ScratchDirectory config;
    TemplateEditorWindow* editor = openEditor(config);
    if (editor == nullptr) {
        state.SkipWithError("the editor did not open");
        return;
    }
    DataSource& table = editor->数据源1;
    Text text = runOfDigits(bytes);
    setCellText(table, 2, 2, text);
    processEvents();
    long long turn = 0;
    std::chrono::duration<double> painting{};
    for (auto _ : state) {
        if (changed) {
            state.PauseTiming();
            const Text number = toText(++turn);
            text.replace(0, std::min(number.size(), text.size()), number);
            setCellText(table, 2, 2, text);
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        refreshTable(table);
        processEvents();
        painting += std::chrono::steady_clock::now() - start;
    }
    const double seconds = painting.count() / static_cast<double>(state.iterations());
    secondsPerPaint()[{bytes, changed}] = seconds;
    const auto shortCell = secondsPerPaint().find({kShortCell, changed});
    if (bytes != kShortCell && shortCell != secondsPerPaint().end())
        state.counters["ratio"] = seconds / shortCell->second;
    closeWindow(*editor);
    processEvents();
}

void BM_PaintGrid(benchmark::State& state) { paintGrid(state); }

// The short cell first in each group, so that the long ones show their ratio.
BENCHMARK(BM_PaintGrid)
    ->ArgNames({"bytes", "changed"})
    ->Args({kShortCell, 0})
    ->Args({kLongCell, 0})
    ->Args({kHugeCell, 0})
    ->Args({kShortCell, 1})
    ->Args({kLongCell, 1})
    ->Args({kHugeCell, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

void BM_ConvertInMemory(benchmark::State& state) { convertEveryCell(state, false); }
void BM_ConvertInDatabaseMode(benchmark::State& state) { convertEveryCell(state, true); }

BENCHMARK(BM_ConvertInMemory)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ConvertInDatabaseMode)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
