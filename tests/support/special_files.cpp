/*
 * Creates the special files the tests use, a FIFO and a symbolic link to /dev/zero, each through a
 * function that reports whether it could be made. HangGuard starts a watcher thread when it is
 * built and stops it when it is destroyed. If the destructor has not run within the limit, the
 * thread ends the process.
 */
#include "tests/support/special_files.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool makeFifo(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

bool makeZeroLink(const QString& path) { return ::symlink("/dev/zero", QFile::encodeName(path).constData()) == 0; }

} // namespace

const std::vector<SpecialFile>& specialFiles()
{
    static const std::vector<SpecialFile> files{{"a FIFO", makeFifo}, {"a link to /dev/zero", makeZeroLink}};
    return files;
}

HangGuard::HangGuard(std::string action, std::chrono::seconds limit)
{
    // The thread uses mutex_, ended_ and done_, which are declared before watch_ and so exist
    // before it starts.
    watch_ = std::thread([this, action = std::move(action), limit] {
        std::unique_lock lock(mutex_);
        // The predicate makes a spurious wakeup wait on, and a done_ set before the wait begins
        // returns at once.
        if (ended_.wait_for(lock, limit, [this] { return done_; }))
            return;
        std::fprintf(stderr, "\n%s did not return: it waits on a file that is not a regular file\n", action.c_str());
        std::fflush(stderr);
        // _Exit ends the process without running destructors or exit handlers, so nothing waits on
        // the hung thread.
        std::_Exit(EXIT_FAILURE);
    });
}

HangGuard::~HangGuard()
{
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the watcher cannot check done_ and then miss the notification.
        done_ = true;
    }
    ended_.notify_one();
    watch_.join();
}
