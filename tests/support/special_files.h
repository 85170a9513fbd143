#pragma once
// Files that are no regular files, as a person may pick them or a file may
// name them, and a guard that ends the test program when an action waits on
// one instead of refusing it.
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SpecialFile {
    const char* what;
    bool (*make)(const QString& path);   // false when it could not be made
};

// A FIFO that nobody writes to, whose read would wait for ever, and a link
// to /dev/zero, whose read would never end.
const std::vector<SpecialFile>& specialFiles();

// Ends the test program, saying which action hung, when the scope it guards
// has not ended within `limit`: a test of an action that would wait on a
// special file then fails instead of hanging the run. Not a measure of
// speed: the limit lies far beyond any refusal.
class HangGuard {
public:
    explicit HangGuard(std::string action, std::chrono::seconds limit = std::chrono::seconds(60));
    ~HangGuard();
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread watch_;
};
