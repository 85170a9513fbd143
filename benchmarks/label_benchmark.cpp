// The welcome label's merge for one delegate picked at the arrival desk, on
// labels of 10, 1,000 and 10,000 markers: the copy of the template into the
// label and the merge of every marker, as a pick of the delegate does them.
// The merge must grow linearly with the label; the fitted complexity and the
// time per marker show how it grows.
#include "benchmarks/benchmark_desk.h"

namespace {

const char* const kMarkers[] = {"[会议名称]", "[代表]", "[房间]", "[餐桌]", "[分组]", "[召集人]", "[联络员]", "[座次]"};

// One meeting with a seated delegate of a group, lodged and at a table.
void seedArrival(ExternalDatabase& seed)
{
    execSql(seed, "insert  into 会议信息 (会议编号,会议名称,表1,表3) values (1,'全国代表大会','主会场','晚会')");
    execSql(seed, "insert  into 会议分组 (分组id,分组名称,召集人,联络员,会议编号) values (7,'第一组','王','李',1)");
    execSql(seed, "insert  into 代表信息 (代表id,姓名,单位,性别,代表编号,会议编号,分组编号,宾馆名称,房间编号,"
                  "餐厅名称,餐桌编号,表1,表3) values (5,'张三','单位','男','001',1,7,'宾馆','101','大厅','8',"
                  "'1排2列','3排4列')");
}

// `count` markers, all eight in turn, a line of text every eight.
Text labelOf(int count)
{
    Text label;
    for (int i = 0; i < count; ++i)
        label += Text(kMarkers[i % 8]) + (i % 8 == 7 ? "。\n" : "，");
    return label;
}

void BM_PickMergesTheLabel(benchmark::State& state)
{
    BenchmarkDesk desk(seedArrival);
    MainWindow& w = desk.window();
    currentMeetingName = "全国代表大会";
    const int markers = static_cast<int>(state.range(0));
    w.超级编辑框1.setContent(labelOf(markers));
    currentDelegateId = 5;
    for (auto _ : state) {
        w.超级编辑框2.setContent(w.超级编辑框1.content());
        if (!w.fillCheckInSlip()) {
            state.SkipWithError("the merge's queries failed");
            break;
        }
    }
    if (findText(w.超级编辑框2.plainText(), "[") != -1)
        state.SkipWithError("a marker was left in the label");
    state.SetComplexityN(markers);
    state.counters["per_marker"] =
        benchmark::Counter(static_cast<double>(markers), benchmark::Counter::kIsIterationInvariantRate
                                                             | benchmark::Counter::kInvert);
}

BENCHMARK(BM_PickMergesTheLabel)
    ->Arg(10)->Arg(1000)->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
