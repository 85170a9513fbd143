#pragma once
// What the fuzz harnesses share. Each harness defines the common entry
// point LLVMFuzzerTestOneInput and asserts its reader's properties with
// FUZZ_CHECK, which reports the broken property and aborts, so that a
// fuzzer saves the input and the corpus replay fails.
#include "common/text/gbk.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

[[noreturn]] void fuzzFailed(const char* property, const char* file, int line);
#define FUZZ_CHECK(property) \
    do { \
        if (!(property)) \
            fuzzFailed(#property, __FILE__, __LINE__); \
    } while (0)

// The runtime (offscreen), once per process.
void fuzzRuntime();

// The file-system form of a program path ("\" and GBK to "/" and UTF-8) and
// back.
std::filesystem::path onDisk(const Text& programPath);
Text programPathOf(const std::filesystem::path& path);

// A fresh scratch folder for one input, removed with the object: `root`
// holds the scratch program directory `program` (with its data directory)
// and, beside it, `outside` with a file of its own, which a link
// program\data\elsewhere leads to. Nothing a reader does to the program
// directory may reach anything else of root.
class Scratch {
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // The program directory in the program's own form, ending with "\".
    Text program() const;
    Text inRoot(const std::string& name) const;   // program path of root/name
    void put(const std::string& relative, const Bytes& content) const;   // below root

private:
    std::filesystem::path root_;
};

// Every entry below `top` (links not followed): its kind, its link target
// or its content, and its permissions, keyed by its relative path.
using Tree = std::map<std::string, std::string>;
Tree treeOf(const std::filesystem::path& top);
// treeOf(root) without the entries below root/program.
Tree outsideOf(const Scratch& scratch);
// treeOf(root/program) without the lock file of restores and backups,
// which stays once made.
Tree programTreeOf(const Scratch& scratch);
