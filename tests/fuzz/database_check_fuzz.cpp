// The check of the database a backup file brings, on any bytes as that
// database: it reads and never writes, so the copy keeps its bytes, no
// file appears beside it and nothing outside changes, whatever it finds;
// and it finds the same again.
#include "backup/delivered_schema.h"
#include "common/database/database_copy.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Scratch scratch;
    scratch.put("program/data/meeting.mdb", Bytes(reinterpret_cast<const char*>(data), size));
    const Tree outside = outsideOf(scratch), before = programTreeOf(scratch);
    const Text copy = scratch.program() + "data\\meeting.mdb";

    const DatabaseCopy found = checkDatabaseCopy(copy, deliveredSchema());

    FUZZ_CHECK(programTreeOf(scratch) == before && outsideOf(scratch) == outside);
    FUZZ_CHECK(checkDatabaseCopy(copy, deliveredSchema()) == found);
    return 0;
}
