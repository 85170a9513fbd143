// Lumtra's command and its export on any text and mode: the command
// converts a copy of its argument and leaves the argument alone, gives the
// export's result on that copy, and both keep the text's length and never
// write beyond the terminator; a mode outside 1 to 5 changes nothing.
//
// Input: the mode (its first byte), then the text (up to its first NUL).
#include "encoding/lumtra_abi.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdlib>
#include <cstring>

namespace {

intptr_t allocate(int32_t code, intptr_t first, intptr_t)
{
    return code == ServiceAllocateBlock ? reinterpret_cast<intptr_t>(std::malloc(static_cast<size_t>(first))) : 0;
}

constexpr char kGuard[] = "\x01guard\xFE";

// The text converted in a buffer with a guard after its terminator.
Bytes exported(const Bytes& text, int32_t mode, int32_t& result)
{
    Bytes buffer = text + '\0' + kGuard;
    result = Lumtra(buffer.data(), mode);
    FUZZ_CHECK(buffer.compare(text.size() + 1, Bytes::npos, kGuard) == 0);
    FUZZ_CHECK(std::strlen(buffer.c_str()) == text.size());
    return buffer.substr(0, text.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int32_t mode = static_cast<int8_t>(data[0]) % 8;
    const Bytes input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Bytes text = input.substr(0, input.find('\0'));

    int32_t result = 0;
    const Bytes converted = exported(text, mode, result);
    const bool known = mode >= ModeGbkToBig5 && mode <= ModeBig5ToGbkSimp;
    FUZZ_CHECK(result == (known ? 1 : 0));
    if (!known)
        FUZZ_CHECK(converted == text);

    const LibraryRecord& record = *GetNewInf();
    FUZZ_CHECK(record.notificationEntry(NotifyServiceCallback, reinterpret_cast<intptr_t>(&allocate), 0) == 0);
    Bytes argument = text;
    ValueRecord arguments[2] = {{reinterpret_cast<intptr_t>(argument.c_str()), 0, TypeTagText},
                                {mode, 0, TypeTagInteger}};
    ValueRecord answer{-1, 0, 0};
    record.commandEntries[0](&answer, 2, arguments);
    FUZZ_CHECK(argument == text);
    if (text.empty()) {
        FUZZ_CHECK(answer.value == 0);
        return 0;
    }
    char* block = reinterpret_cast<char*>(answer.value);
    FUZZ_CHECK(block != nullptr && Bytes(block) == converted);
    std::free(block);
    return 0;
}
