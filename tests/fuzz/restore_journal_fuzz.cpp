// The journal a restore cut short leaves, read when the restore is settled,
// in a scratch program directory with a restore place beside photos and a
// link to a folder beside it: nothing outside the program directory
// changes; a journal that is refused changes nothing at all; once settled,
// no restore place is left and no file the journal does not name (or lie
// below a directory it names) has changed.
#include "backup/restore_journal.h"
#include "common/files/files.h"
#include "tests/fuzz/fuzz_support.h"

#include <QString>

namespace {

const std::string kPlace = ".qelvana-restore";

// The names and directories the journal gives, as far as it can be read.
TextList journalNames(const Text& journal)
{
    TextList named;
    const int file = openFile(journal, FileRead);
    Text stamp;
    if (readValues(file, stamp))
        for (int list = 0; list < 3; ++list) {
            size_t count = 0;
            if (!readListStart(file, count))
                break;
            for (size_t i = 0; i < count; ++i) {
                Bytes entry;
                if (!readListEntry(file, entry, 1 << 16))
                    break;
                if (list != 1)
                    named.push_back(entry);
            }
        }
    closeFile(file);
    return named;
}

// As the runtime finds files: a name matches an entry in another case.
bool isNamed(const std::string& entry, const TextList& named)
{
    const QString file = QString::fromStdString(entry);
    for (const Text& name : named) {
        const QString path = QString::fromStdString(onDisk(name).string());
        if (file.compare(path, Qt::CaseInsensitive) == 0 || file.startsWith(path + "/", Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Scratch scratch;
    scratch.put("program/data/photo.PIC", "the restored photo");
    scratch.put("program/data/added.PIC", "a photo the restore added");
    scratch.put("program/data/kept/photo.PIC", "a photo the restore left");
    scratch.put("program/" + kPlace + "/old/data/photo.PIC", "the photo it replaced");
    scratch.put("program/" + kPlace + "/new/data/sub/late.PIC", "a photo not yet in place");
    scratch.put("program/" + kPlace + "/journal", Bytes(reinterpret_cast<const char*>(data), size));
    const Tree outside = outsideOf(scratch), before = programTreeOf(scratch);
    const TextList named = journalNames(scratch.program() + kPlace + "\\journal");

    const bool settled = settleRestore(scratch.program());

    FUZZ_CHECK(outsideOf(scratch) == outside);
    const Tree after = programTreeOf(scratch);
    if (!settled) {
        FUZZ_CHECK(after == before);
        return 0;
    }
    FUZZ_CHECK(!restorePlaceExists(scratch.program()));
    for (const auto& [entry, content] : before)
        if (!entry.starts_with(kPlace) && !isNamed(entry, named))
            FUZZ_CHECK(after.contains(entry) && after.at(entry) == content);
    return 0;
}
