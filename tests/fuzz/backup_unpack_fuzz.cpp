// The unpacking of a backup file into a scratch program directory that
// holds photos and a link to a folder beside it: nothing outside the
// program directory changes (the backup file included); a refused file
// changes nothing in it either; an accepted one puts each stored file in
// its place with its content and leaves every other file as it was. Either
// way no restore is left to settle.
#include "backup/backup_file.h"
#include "common/files/files.h"
#include "common/internal/file_paths.h"
#include "common/packing/packing.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The names (program paths) and contents the file stores, unpacked, as the
// format says.
std::map<Text, Bytes> storedFiles(const Text& backupFile)
{
    const int file = openFile(backupFile, FileRead);
    Text count;
    FUZZ_CHECK(readValues(file, count));
    BytesList names(static_cast<size_t>(toInteger(count))), contents(names.size());
    FUZZ_CHECK(readValues(file, names, contents));
    closeFile(file);
    std::map<Text, Bytes> files;
    for (size_t i = 0; i < names.size(); ++i) {
        Bytes name, content;
        FUZZ_CHECK(unpackBytes(names[i], name) && unpackBytes(contents[i], content));
        files[name] = content;
    }
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Scratch scratch;
    scratch.put("program/data/photo.PIC", "a photo kept");
    scratch.put("program/data/sub/other.PIC", "another photo");
    scratch.put("backup.bak", Bytes(reinterpret_cast<const char*>(data), size));
    const Tree outside = outsideOf(scratch), before = programTreeOf(scratch);

    const Text error = unpackFileToDirectory(scratch.inRoot("backup.bak"), scratch.program());

    FUZZ_CHECK(outsideOf(scratch) == outside);
    Tree after = programTreeOf(scratch);
    FUZZ_CHECK(!fileExists(scratch.program() + ".qelvana-restore\\journal"));
    if (!error.empty()) {
        FUZZ_CHECK(after == before);
        return 0;
    }
    for (const auto& [name, content] : storedFiles(scratch.inRoot("backup.bak"))) {
        FUZZ_CHECK(readFile(scratch.program() + name) == content);
        // The runtime's file for the name, which may differ in case.
        const std::filesystem::path file = fileSystemPath(scratch.program() + name).toStdString();
        after.erase(std::filesystem::relative(file, scratch.root() / "program").string());
    }
    for (const auto& [name, entry] : after)
        FUZZ_CHECK(!before.contains(name) || before.at(name) == entry);
    return 0;
}
