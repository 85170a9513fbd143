// Rich text as the welcome label is read, from any bytes: what was read,
// saved and read again is the same document, read without a problem, and
// the rich-edit unit that shows it saves the same text again after loading
// its own saved text.
#include "common/rich_text/rich_edit.h"
#include "common/rich_text/rtf.h"
#include "common/runtime.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct EditWindow : Window {
    EditWindow() : Window("EditWindow", {0, 0, 400, 400}, "") {}
    RichEdit 超级编辑框1{*this, "超级编辑框1", {0, 0, 300, 300}};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzRuntime();
    static EditWindow window;
    const Bytes input(reinterpret_cast<const char*>(data), size);

    const RtfReading read = readRtf(input);
    const Bytes saved = writeRtf(read.document);
    const RtfReading again = readRtf(saved);
    FUZZ_CHECK(again.problem.empty());
    FUZZ_CHECK(again.document == read.document);
    FUZZ_CHECK(writeRtf(again.document) == saved);

    RichEdit& edit = window.超级编辑框1;
    edit.setContent(input);
    const Text shown = edit.content();
    FUZZ_CHECK(edit.setContent(shown));
    FUZZ_CHECK(edit.content() == shown);
    return 0;
}
