// The names a backup file or a restore's journal may give: every name a
// restore accepts lies below the data directory of the program directory,
// none below the database's copy, and no two of them lead to one file.
//
// Input: names separated by line feeds.
#include "backup/backup_names.h"
#include "backup/backup_paths.h"
#include "common/internal/file_paths.h"
#include "tests/fuzz/fuzz_support.h"

#include <QDir>

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Scratch scratch;
    const Text input(reinterpret_cast<const char*>(data), size);
    const QString dataDirectory = fileSystemPath(scratch.program() + "data") + "/";
    const QString copy = fileSystemPath(scratch.program() + kDatabaseCopyName).toCaseFolded() + "/";

    RestorableNames names;
    std::vector<QString> accepted;
    for (const Text& name : splitText(input, "\n")) {
        const bool backupName = isBackupName(name);
        if (!names.add(name))
            continue;
        FUZZ_CHECK(backupName);
        const QString path = fileSystemPath(scratch.program() + name);
        FUZZ_CHECK(path.startsWith(dataDirectory) && QDir::cleanPath(path) == path);
        FUZZ_CHECK(!path.toCaseFolded().startsWith(copy));
        for (const QString& earlier : accepted)
            FUZZ_CHECK(path.compare(earlier, Qt::CaseInsensitive) != 0);
        accepted.push_back(path);
        FUZZ_CHECK(names.holdsBelow(parentOf(name)));
    }
    return 0;
}
