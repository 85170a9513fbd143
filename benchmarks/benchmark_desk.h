#pragma once
// The main window of a benchmark on a program directory of its own: the
// delivered database and its data-source file, filled first on a connection
// of its own, then the window opened on meeting 1. And the benchmarks' main,
// on Qt's offscreen platform.
#include "state/globals.h"
#include "common/database/database.h"
#include "common/program/program.h"
#include "desk/main_window.h"
#include "benchmarks/scratch_directory.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

class BenchmarkDesk {
public:
    explicit BenchmarkDesk(const std::function<void(ExternalDatabase&)>& fill)
    {
        copyWritable(QELVANA_DELIVERED_DATABASE, dir_.filePath("meeting.mdb"));
        std::ofstream(dir_.filePath("Meeting.dsn"), std::ios::binary) << "[ODBC]\nENGINE=QSQLITE\n";
        setenv("QELVANA_HOME", dir_.path().c_str(), 1);
        {
            Window seedWindow{"seed", {0, 0, 10, 10}, ""};
            ExternalDatabase seed{seedWindow, "seed"};
            const Text d = dir_.path();   // an ASCII temporary path
            openDatabase(seed, "DBQ=" + d + "/meeting.mdb;FILEDSN=" + d + "/Meeting.dsn;");
            fill(seed);
        }
        resetGlobals();
        currentMeetingId = 1;
        window_ = loadWindow<MainWindow>(nullptr, false);
    }
    ~BenchmarkDesk()
    {
        closeWindow(*window_);
        processEvents();
    }
    BenchmarkDesk(const BenchmarkDesk&) = delete;
    BenchmarkDesk& operator=(const BenchmarkDesk&) = delete;

    MainWindow& window() { return *window_; }
    std::string filePath(const std::string& name) const { return dir_.filePath(name); }

private:
    ScratchDirectory dir_;
    MainWindow* window_ = nullptr;
};

inline int runBenchmarks(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    ensureRuntime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
