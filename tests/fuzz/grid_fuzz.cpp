// Grid documents from any bytes, as a ".grd" file and as a template stored
// in a table file: a document that is read, saved and read again is the
// same and saves to the same bytes; refused bytes leave the document shown
// and the file as they were.
#include "common/files/files.h"
#include "common/grid/grid_database_provider.h"
#include "common/grid/grid_model.h"
#include "common/runtime.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct GridFuzzWindow : Window {
    GridFuzzWindow() : Window("GridFuzzWindow", {0, 0, 300, 200}, "") {}
    DatabaseProvider 数据库提供者1{*this, "数据库提供者1"};
    DataSource 数据源1{*this, "数据源1"};
    DataSource 数据源2{*this, "数据源2"};
};

// A document of its own in the data source, to tell whether a load changed it.
void showSomething(DataSource& source)
{
    setTableSize(source, 2, 3);
    setCellText(source, 2, 3, "原有");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Scratch scratch;
    const Bytes input(reinterpret_cast<const char*>(data), size);
    scratch.put("program/input.grd", input);
    const Text file = scratch.program() + "input.grd", saved = scratch.program() + "saved.grd";
    const Tree outside = outsideOf(scratch);
    GridFuzzWindow window;
    showSomething(window.数据源1);
    const Bytes shown = tableToBytes(window.数据源1);

    GridDocument decoded;
    const bool read = decodeGrid(input, decoded);
    FUZZ_CHECK(loadGridFile(window.数据源1, file) == read);
    FUZZ_CHECK(readFile(file) == input);
    if (!read) {
        FUZZ_CHECK(decoded == GridDocument() && tableToBytes(window.数据源1) == shown);
    } else {
        FUZZ_CHECK(window.数据源1.document() == decoded);
        FUZZ_CHECK(saveGridFile(window.数据源1, saved));
        FUZZ_CHECK(loadGridFile(window.数据源2, saved));
        FUZZ_CHECK(window.数据源2.document() == decoded);
        FUZZ_CHECK(tableToBytes(window.数据源2) == readFile(saved));
    }

    // The same bytes as the table file of the template editor's database
    // mode, which takes an empty file as an empty table.
    const bool attached = window.数据库提供者1.setDatabaseFile(file);
    FUZZ_CHECK(attached == (read || input.empty()));
    FUZZ_CHECK(readFile(file) == input);
    if (attached)
        FUZZ_CHECK(window.数据库提供者1.document() == (read ? decoded : GridDocument()));
    else
        FUZZ_CHECK(window.数据库提供者1.databaseFile().empty());
    FUZZ_CHECK(outsideOf(scratch) == outside);
    return 0;
}
