// Another desk, as a process of its own: opens the database file named by
// its first argument with the engine alone, runs the statement of its
// second, prints the first value of the first row and closes, as a second
// program on the same database does when it ends. Exit code 2 on any failure.
// A third argument keeps the connection that many milliseconds before it
// closes, after a line end on the output: a "begin immediate" holds the
// write lock so long, then its unit is rolled back.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4)
        return 2;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return 2;
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, argv[2], -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const unsigned char* value = sqlite3_column_text(statement, 0);
            std::printf("%s", value ? reinterpret_cast<const char*>(value) : "");
            rc = SQLITE_DONE;
        }
    }
    if (rc != SQLITE_DONE)
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    if (rc == SQLITE_DONE && argc == 4) {
        std::printf("\n");
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[3])));
    }
    sqlite3_close(db);
    return rc == SQLITE_DONE ? 0 : 2;
}
