/*
 * Builds the scratch world each harness runs in and takes the snapshots that harnesses compare
 * before and after. Scratch's constructor first calls fuzzRuntime, then makes a fresh folder with
 * program/data, outside/kept.txt and the link program/data/elsewhere to outside. treeOf records
 * every entry without following links, so the linked file is seen once, under outside. outsideOf
 * and programTreeOf split that record at program/.
 */
#include "tests/fuzz/fuzz_support.h"
#include "common/program/program.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace fs = std::filesystem;

void fuzzFailed(const char* property, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, property);
    std::fflush(stderr);
    std::abort();
}

void fuzzRuntime()
{
    // The static lambda runs once per process; setenv's last argument 0 keeps values the
    // environment already has.
    static const bool started = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        const std::string runtime = "/tmp/qelvana-runtime-" + std::to_string(getuid());
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 0);
        ensureRuntime();
        return true;
    }();
    (void)started;
}

fs::path onDisk(const Text& programPath)
{
    // Converting before replacing matters because a GBK character's second byte may be 0x5C, the
    // byte of '\', which a replace on the raw GBK bytes would break.
    std::string name = gbkToUtf8(programPath);
    std::replace(name.begin(), name.end(), '\\', '/');
    return fs::path(name);
}

Text programPathOf(const fs::path& path)
{
    std::string name = path.string();
    std::replace(name.begin(), name.end(), '/', '\\');
    return utf8ToGbk(name);
}

Scratch::Scratch()
{
    fuzzRuntime();
    // mkdtemp rewrites the trailing XXXXXX in place, hence the writable buffer.
    std::string pattern = (fs::temp_directory_path() / "qelvana-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        fuzzFailed("a scratch folder can be made", __FILE__, __LINE__);
    root_ = pattern;
    fs::create_directories(root_ / "program" / "data");
    put("outside/kept.txt", "outside the program directory");
    fs::create_directory_symlink(root_ / "outside", root_ / "program" / "data" / "elsewhere");
}

Scratch::~Scratch()
{
    // Errors are collected, not thrown, so the destructor never throws.
    std::error_code ignored;
    // Whatever a reader left, it cannot keep the folder from going.
    for (const auto& entry : fs::recursive_directory_iterator(root_, ignored))
        if (!entry.is_symlink())
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    // remove_all deletes the link itself, not the folder it leads to; outside goes by its own
    // path.
    fs::remove_all(root_, ignored);
}

Text Scratch::program() const { return programPathOf(root_ / "program") + "\\"; }

Text Scratch::inRoot(const std::string& name) const { return programPathOf(root_ / name); }

void Scratch::put(const std::string& relative, const Bytes& content) const
{
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

Tree treeOf(const fs::path& top)
{
    Tree tree;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(top, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const fs::path& path = it->path();
        // symlink_status describes the link, not its target; for example, mode 0644 is stored as
        // "420".
        const fs::file_status status = fs::symlink_status(path);
        std::string entry = std::to_string(static_cast<int>(status.type())) + " "
                          + std::to_string(static_cast<int>(status.permissions())) + " ";
        if (fs::is_symlink(status))
            entry += fs::read_symlink(path).string();
        else if (fs::is_regular_file(status)) {
            std::ifstream in(path, std::ios::binary);
            entry += std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        tree[fs::relative(path, top).string()] = entry;
    }
    if (error)
        fuzzFailed("the scratch folder can be listed", __FILE__, __LINE__);
    return tree;
}

Tree outsideOf(const Scratch& scratch)
{
    Tree tree = treeOf(scratch.root());
    // Keys are relative to root, so the entry "program" itself has no slash and stays in this
    // tree.
    std::erase_if(tree, [](const auto& entry) { return entry.first.starts_with("program/"); });
    return tree;
}

Tree programTreeOf(const Scratch& scratch)
{
    Tree tree = treeOf(scratch.root() / "program");
    // The key is relative to program, the lock file's place.
    tree.erase(".qelvana-restore.lock");
    return tree;
}
