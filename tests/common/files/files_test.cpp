// Files with "\" paths and Chinese names reach the real file system; writes
// and copies replace; searches nest; stored values read back and a damaged
// value file is refused.
#include "common/files/files.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/gbk_print.h"
#include "tests/support/scoped_env.h"
#include "tests/support/special_files.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace {

// "淺" is 9C 5C: its trail byte is the byte of "\".
const Text kQian = "淺";

// Each test gets a fresh temporary directory and two spellings of its path. rootUtf8 is the file
// system's form, used by the std::filesystem checks. root is the same path with every "/" turned
// into "\", the form the code under test takes. TearDown calls closeAllFiles so numbered files a
// failing test leaves open do not reach the next test.
class FilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // If the temporary directory could not be made, the test stops here instead of working
        // below an empty root.
        ASSERT_TRUE(tempDir.isValid());
        rootUtf8 = tempDir.path().toStdString();
        root = rootUtf8;
        // For example "/tmp/qelvana-files-ab12cd" becomes "\tmp\qelvana-files-ab12cd", to which
        // path() appends "\" and the relative name.
        std::replace(root.begin(), root.end(), '/', '\\');
    }
    void TearDown() override { closeAllFiles(); }

    // QTemporaryDir replaces the six X's with a unique suffix, and removes the directory with
    // everything in it when the fixture is destroyed.
    QTemporaryDir tempDir{QStringLiteral("/tmp/qelvana-files-XXXXXX")};

    // A program path below the temporary root; `relative` uses "\".
    Text path(const Text& relative) const { return root + "\\" + relative; }
    // The same file as the file system names it (UTF-8, "/").
    fs::path disk(const Text& relative) const
    {
        // The name is converted from GBK to UTF-8 before "\" is replaced, because no UTF-8
        // multibyte character contains the byte 5C. Replacing first would also turn the trail byte
        // of a character such as kQian into "/".
        std::string name = gbkToUtf8(relative);
        std::replace(name.begin(), name.end(), '\\', '/');
        return fs::path(rootUtf8) / name;
    }
    // put creates the missing parent directories first, so a test can place a file deep in a new
    // tree in one call. The temporary stream writes in binary and is closed at the end of the
    // statement.
    void put(const Text& relative, const std::string& content) const
    {
        fs::create_directories(disk(relative).parent_path());
        std::ofstream(disk(relative), std::ios::binary) << content;
    }
    // get reads the whole file byte for byte. A missing file leaves the stream failed and gives an
    // empty string.
    std::string get(const Text& relative) const
    {
        std::ifstream in(disk(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string rootUtf8;
    Text root;
};

TEST_F(FilesTest, ChineseNamesAreCreatedFoundCopiedAndDeleted)
{
    const Text photo = "数据\\照片" + kQian + ".PIC";
    const Text copy = "数据\\副本" + kQian + ".PIC";
    // The directory is made once; the second call on the existing directory must report false.
    ASSERT_TRUE(createDirectory(path("数据")));
    EXPECT_FALSE(createDirectory(path("数据")));
    EXPECT_TRUE(fs::is_directory(disk("数据")));

    // The length 8 is given so the leading NUL byte is part of the content; it must come back
    // unchanged.
    ASSERT_TRUE(writeFile(path(photo), Bytes("\0\xFF photo", 8)));
    EXPECT_TRUE(fs::exists(disk(photo)));
    EXPECT_TRUE(fileExists(path(photo)));
    // fileExists is false for a directory, even though the name exists.
    EXPECT_FALSE(fileExists(path("数据")));
    EXPECT_EQ(Bytes("\0\xFF photo", 8), readFile(path(photo)));
    // Only the bare file name comes back, without its directory. kQian's trail byte must not be
    // taken as a separator here.
    EXPECT_TEXT_EQ("照片" + kQian + ".PIC", findFile(path("数据\\*.PIC")));
    endFileSearch();

    // The target already holds a longer text; the exact compare after the copy shows that nothing
    // of its old tail is left.
    put(copy, "an older and longer copy");
    ASSERT_TRUE(copyFile(path(photo), path(copy)));
    EXPECT_EQ(std::string("\0\xFF photo", 8), get(copy));

    EXPECT_TRUE(deleteFile(path(photo)));
    EXPECT_FALSE(fs::exists(disk(photo)));
    EXPECT_FALSE(fileExists(path(photo)));
    // A second delete of the now missing file fails, and deleteFile refuses a directory and leaves
    // it standing.
    EXPECT_FALSE(deleteFile(path(photo)));
    EXPECT_FALSE(deleteFile(path("数据")));
    EXPECT_TRUE(fs::is_directory(disk("数据")));
    // readFile of a missing file gives empty Bytes rather than failing in some other way.
    EXPECT_EQ(Bytes(), readFile(path(photo)));
}

TEST_F(FilesTest, FailedWritesAndCopiesLeaveTargetsAlone)
{
    put("target.txt", "keep me");
    put("dir\\inside.txt", "x");
    // A copy from a missing file or from a directory fails before touching the target.
    EXPECT_FALSE(copyFile(path("missing.txt"), path("target.txt")));
    EXPECT_FALSE(copyFile(path("dir"), path("target.txt")));
    EXPECT_EQ("keep me", get("target.txt"));
    // "nowhere" is never created, so copies and writes into it fail instead of making the
    // directory.
    EXPECT_FALSE(copyFile(path("target.txt"), path("nowhere\\copy.txt")));
    EXPECT_FALSE(writeFile(path("nowhere\\new.txt"), "x"));
    // Writing over a directory fails, leaves it a directory, and reading it gives empty Bytes.
    EXPECT_FALSE(writeFile(path("dir"), "x"));
    EXPECT_TRUE(fs::is_directory(disk("dir")));
    EXPECT_EQ(Bytes(), readFile(path("dir")));

    ASSERT_TRUE(writeFile(path("target.txt"), "new"));
    EXPECT_EQ("new", get("target.txt"));
    // Writing empty content truncates the file to zero length; it is not a no-op.
    ASSERT_TRUE(writeFile(path("target.txt"), ""));
    EXPECT_EQ("", get("target.txt"));
    // nothing but the target is left in the directory
    EXPECT_EQ(2, std::distance(fs::directory_iterator(rootUtf8), fs::directory_iterator()));
}

// Only regular files are read: anything else a name may stand for is
// refused at once by every read, and a copy from it leaves the target.
TEST_F(FilesTest, ReadsRefuseAtOnceWhatIsNoRegularFile)
{
    put("target.txt", "keep me");
    put("real.txt", "real");
    fs::create_directory(disk("dir"));
    // Two more kinds are added to those specialFiles() gives. Each maker takes a file system path
    // and reports whether it made the file.
    std::vector<SpecialFile> kinds = specialFiles();
    kinds.push_back({"a socket", [](const QString& at) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a fixed array. A name that would not fit with its closing NUL is refused, so
        // the ASSERT below stops with the kind's name. The zeroed address supplies that NUL after
        // the copy.
        const QByteArray name = QFile::encodeName(at);
        if (static_cast<size_t>(name.size()) >= sizeof address.sun_path)
            return false;
        std::copy(name.begin(), name.end(), address.sun_path);
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // bound is true only if the socket was made and bind returned 0. Binding creates the
        // socket's file at the path, and that file stays after close.
        const bool bound = s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(s);
        return bound;
    }});
    // The link is made at `at` and points to "dir" in the same directory.
    kinds.push_back({"a link to a folder", [](const QString& at) { return QFile::link(QFileInfo(at).path() + "/dir", at); }});
    for (const SpecialFile& kind : kinds) {
        // Each kind gets its own name from its index in kinds; for example, the third kind uses
        // "special2".
        const Text name = "special" + toText(static_cast<int>(&kind - kinds.data()));
        ASSERT_TRUE(kind.make(QString::fromStdString(disk(name).string()))) << kind.what;
        // The guard is labelled with the kind and lasts for this one loop pass.
        HangGuard guard(std::string("reading ") + kind.what);
        EXPECT_EQ(Bytes(), readFile(path(name))) << kind.what;
        // openFile gives 0 for a refused name, the number every other call treats as no file.
        EXPECT_EQ(0, openFile(path(name), FileRead)) << kind.what;
        EXPECT_FALSE(copyFile(path(name), path("target.txt"))) << kind.what;
        EXPECT_EQ("keep me", get("target.txt")) << kind.what;
    }
    // Links to regular files are read as the files.
    fs::create_symlink(disk("real.txt"), disk("link.txt"));
    // A link to a regular file is followed, both by readFile and by a numbered file.
    EXPECT_EQ(Bytes("real"), readFile(path("link.txt")));
    const int file = openFile(path("link.txt"), FileRead);
    EXPECT_EQ(Text("real"), readTextFromFile(file));
    closeFile(file);
}

TEST_F(FilesTest, NamesResolveIgnoringCaseAndBareNamesAgainstTheCurrentDirectory)
{
    put("data\\5会1.PIC", "photo");
    // The names differ from the disk only in the case of Latin letters, and the lookup ignores
    // that case.
    EXPECT_EQ("photo", readFile(path("DATA\\5会1.pic")));
    EXPECT_TRUE(fileExists(path("Data\\5会1.PIC")));
    // A write through "DATA" lands in the existing "data" directory, and no second directory is
    // made.
    ASSERT_TRUE(writeFile(path("DATA\\5会2.PIC"), "second"));
    EXPECT_EQ("second", get("data\\5会2.PIC"));
    EXPECT_FALSE(fs::exists(disk("DATA")));

    char saved[4096];
    ASSERT_NE(nullptr, getcwd(saved, sizeof saved));
    // The calls run while the root is current, and their results are checked only after the old
    // directory is back. This way later tests start in the directory they expect.
    ASSERT_EQ(0, chdir(rootUtf8.c_str()));
    // A bare name, with no "\", resolves against the current directory.
    bool written = writeFile("台签.grd", "card");
    Bytes back = readFile("台签.grd");
    bool exists = fileExists("data\\5会1.PIC");
    ASSERT_EQ(0, chdir(saved));
    EXPECT_TRUE(written);
    EXPECT_EQ("card", get("台签.grd"));
    EXPECT_EQ("card", back);
    EXPECT_TRUE(exists);
}

TEST_F(FilesTest, FindFileGivesFilesOrDirectoriesAndSingleTests)
{
    put("d\\f1.txt", "");
    put("d\\F2.TXT", "");
    put("d\\noext", "");
    put("d\\.dot", "");
    fs::create_directories(disk("d\\sub"));
    // all collects names until findNextFile gives an empty one, then ends the search. A set is
    // used because listing order is not fixed.
    auto all = [](Text first) {
        std::set<Text> names;
        for (; !first.empty(); first = findNextFile())
            names.insert(first);
        endFileSearch();
        return names;
    };
    // Without an attribute only files match. "*.*" also matches "noext" and ".dot", and no
    // directory appears.
    EXPECT_EQ((std::set<Text>{"f1.txt", "F2.TXT", "noext", ".dot"}), all(findFile(path("d\\*.*"))));
    // With AttributeDirectory only directories come back, "." and ".." among them.
    EXPECT_EQ((std::set<Text>{".", "..", "sub"}), all(findFile(path("d\\*.*"), AttributeDirectory)));
    // "*.txt" matches "F2.TXT" as well, since case is ignored.
    EXPECT_EQ((std::set<Text>{"f1.txt", "F2.TXT"}), all(findFile(path("d\\*.txt"))));
    EXPECT_EQ((std::set<Text>{"f1.txt"}), all(findFile(path("d\\?1.TXT"))));
    // A pattern in a missing directory gives an empty first name.
    EXPECT_EQ(std::set<Text>{}, all(findFile(path("missing\\*.*"))));

    // A name without wildcards is a single test. It returns the name as stored ("sub" for "SUB"),
    // or empty when the entry is of the other kind or missing.
    EXPECT_TEXT_EQ("sub", findFile(path("d\\sub"), AttributeDirectory));
    EXPECT_TEXT_EQ("sub", findFile(path("d\\SUB"), AttributeDirectory));
    EXPECT_TEXT_EQ("", findFile(path("d\\sub")));
    EXPECT_TEXT_EQ("", findFile(path("d\\f1.txt"), AttributeDirectory));
    EXPECT_TEXT_EQ("f1.txt", findFile(path("d\\f1.txt")));
    EXPECT_TEXT_EQ("", findFile(path("d\\gone"), AttributeDirectory));

    EXPECT_TRUE(directoryExists(path("d")));
    // A trailing "\" does not stop a directory from being found.
    EXPECT_TRUE(directoryExists(path("d\\sub\\")));
    EXPECT_FALSE(directoryExists(path("d\\f1.txt")));
    EXPECT_FALSE(directoryExists(path("d\\gone")));
}

// The backup walk exactly as the packing does it: each directory's files,
// then its subdirectories between two "next" calls, then endFileSearch.
void collectFilesRecursive(Text directory, TextList& found)
{
    // path("data") comes without a final "\". It is added here so that found names join into full
    // paths such as "...\data\a.PIC".
    if (findTextReverse(directory, "\\") != textLength(directory))
        directory += "\\";
    // The first search lists only files, since no attribute is given.
    for (Text name = findFile(directory + "*.*"); !name.empty(); name = findNextFile())
        found.push_back(directory + name);
    // While this directory search is open, the existence test and the recursive call run searches
    // of their own. The outer findNextFile must still continue where it stopped.
    for (Text name = findFile(directory + "*.*", AttributeDirectory); !name.empty();
         name = findNextFile()) {
        // This skips ".", "..", and every directory whose name begins with a dot, such as ".skip"
        // below, whose file w is never collected.
        if (name[0] == '.')
            continue;
        // an existence test between two "next" calls must not disturb them
        EXPECT_TEXT_EQ(name, findFile(directory + name, AttributeDirectory));
        collectFilesRecursive(directory + name, found);
    }
    endFileSearch();
}

TEST_F(FilesTest, NestedSearchesWalkTheWholeTree)
{
    // ".hidden" is a file, so the dot check does not drop it. The list also holds a directory
    // named kQian and a tree four levels deep.
    const TextList files = {"data\\a.PIC", "data\\会1.PIC", "data\\子1\\x.txt",
                            "data\\子1\\孙\\y", "data\\子1\\孙\\曾\\deep", "data\\子2\\z",
                            "data\\子2\\.hidden", "data\\" + kQian + "\\q", "data\\后\\last"};
    for (const Text& f : files)
        put(f, "x");
    put("data\\.skip\\w", "x");
    // The empty directory "空" is walked but adds no entries.
    fs::create_directories(disk("data\\空"));

    TextList found;
    collectFilesRecursive(path("data"), found);
    std::set<std::string> expected, walked;
    for (const Text& f : files)
        expected.insert(gbkToUtf8(path(f)));
    for (const Text& f : found)
        walked.insert(gbkToUtf8(f));
    EXPECT_EQ(expected, walked);
    // Sizes are compared too, because the sets above would hide a file found twice.
    EXPECT_EQ(files.size(), found.size());
    // With no search left open, findNextFile gives an empty name.
    EXPECT_TEXT_EQ("", findNextFile());   // every search was released
}

TEST_F(FilesTest, EndingAnInnerSearchEarlyResumesTheOuterOne)
{
    put("o\\1", "");
    put("o\\2", "");
    put("o\\3", "");
    put("i\\a", "");
    put("i\\b", "");
    // The outer search gives its first name before the inner search on "i" starts. The inner
    // search is ended after only "a", and the outer one must then give "2" and "3".
    TextList outer{findFile(path("o\\*"))};
    EXPECT_TEXT_EQ("a", findFile(path("i\\*")));
    endFileSearch();
    for (Text name = findNextFile(); !name.empty(); name = findNextFile())
        outer.push_back(name);
    endFileSearch();
    EXPECT_EQ((TextList{"1", "2", "3"}), outer);
}

TEST_F(FilesTest, FilesDeletedDuringTheirSearchAreAllFound)
{
    // Of these names, "5会*.PIC" matches 5会1.PIC, 5会2.pic (case ignored) and 5会x.PIC. It does not
    // match 6会1.PIC, 5会3.txt or 15会1.PIC, since the pattern must match from the name's start.
    for (const Text f : {"5会1.PIC", "5会2.pic", "5会x.PIC", "6会1.PIC", "5会3.txt", "15会1.PIC"})
        put("data\\" + f, "");
    // Each file is deleted as soon as it is found, and every match must still be reached.
    for (Text name = findFile(path("data\\5会*.PIC")); !name.empty(); name = findNextFile())
        EXPECT_TRUE(deleteFile(path("data\\" + name))) << gbkToUtf8(name);
    endFileSearch();
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(disk("data")))
        left.insert(entry.path().filename().string());
    EXPECT_EQ((std::set<std::string>{gbkToUtf8("6会1.PIC"), gbkToUtf8("5会3.txt"), gbkToUtf8("15会1.PIC")}),
              left);
}

TEST_F(FilesTest, ArchiveAttributeMakesAReadOnlyFileWritable)
{
    put("ro.txt", "old");
    // fs::permissions replaces the bits by default, so the file is left with read bits only.
    fs::permissions(disk("ro.txt"), fs::perms::owner_read | fs::perms::group_read);
    // AttributeArchive gives the owner write permission back, AttributeReadOnly takes it away
    // again, and a missing file makes the call fail.
    ASSERT_TRUE(setFileAttributes(path("ro.txt"), AttributeArchive));
    EXPECT_NE(fs::perms::none, fs::status(disk("ro.txt")).permissions() & fs::perms::owner_write);
    ASSERT_TRUE(setFileAttributes(path("ro.txt"), AttributeReadOnly));
    EXPECT_EQ(fs::perms::none, fs::status(disk("ro.txt")).permissions() & fs::perms::owner_write);
    EXPECT_FALSE(setFileAttributes(path("missing.txt"), AttributeArchive));
}

TEST_F(FilesTest, OpenFilesAreNumberedAndZeroIsHarmless)
{
    put("long.txt", "a much longer old content");
    // Every failed open gives 0: a missing file for reading, a missing directory for writing, the
    // root directory itself (path("") ends in "\"), and mode 0.
    EXPECT_EQ(0, openFile(path("missing.txt"), FileRead));
    EXPECT_EQ(0, openFile(path("nowhere\\x.txt"), FileWrite));
    EXPECT_EQ(0, openFile(path(""), FileRead));
    EXPECT_EQ(0, openFile(path("long.txt"), 0));

    // Two files open at once get distinct numbers other than 0.
    int a = openFile(path("long.txt"), FileWrite);
    int b = openFile(path("会议标签.rtf"), FileWrite);
    ASSERT_NE(0, a);
    ASSERT_NE(0, b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(writeBytesToFile(a, "new"));
    EXPECT_TRUE(writeBytesToFile(b, "{\\rtf1 会议}"));
    // A file opened for writing gives nothing to readTextFromFile.
    EXPECT_EQ("", readTextFromFile(a));   // written, not read
    closeFile(a);
    // Only "new" remains, so FileWrite dropped the longer old content.
    EXPECT_EQ("new", get("long.txt"));
    // After closeFile the number no longer writes.
    EXPECT_FALSE(writeBytesToFile(a, "more"));

    int r = openFile(path("long.txt"), FileRead);
    ASSERT_NE(0, r);
    // A file opened for reading refuses writes.
    EXPECT_FALSE(writeBytesToFile(r, "x"));
    EXPECT_EQ("new", readTextFromFile(r));
    // closeAllFiles writes out b, which was still open, and closes r, so neither number works
    // afterward.
    closeAllFiles();
    EXPECT_EQ("{\\rtf1 会议}", get("会议标签.rtf"));
    EXPECT_FALSE(writeBytesToFile(b, "x"));
    EXPECT_EQ("", readTextFromFile(r));

    // Every call given 0 fails and leaves its output values as they were. closeFile(0) and a
    // second closeAllFiles do nothing harmful.
    Text text = "unchanged";
    BytesList list(1, "unchanged");
    EXPECT_EQ("", readTextFromFile(0));
    EXPECT_FALSE(writeBytesToFile(0, "x"));
    EXPECT_FALSE(writeValues(0, "1", {"a"}, {"b"}));
    EXPECT_FALSE(readValues(0, text));
    EXPECT_FALSE(readValues(0, list, list));
    EXPECT_EQ("unchanged", text);
    closeFile(0);
    closeAllFiles();
}

// A value file as the backup writes it: the count, then two lists.
const BytesList kNames = {"data\\a.PIC", "", Bytes("\0\xFF\x87\x5C", 4)};
// The entries include an empty name, NUL bytes, a "\" byte and a value of 300 bytes. Since all
// must read back exactly, their ends cannot be found from a terminator.
const BytesList kContents = {Bytes(300, '\xAB'), "x", Bytes("\0", 1)};

TEST_F(FilesTest, ValuesReadBackOneCallAfterAnother)
{
    int out = openFile(path("backup.JQV"), FileWrite);
    ASSERT_NE(0, out);
    ASSERT_TRUE(writeValues(out, "3", kNames, kContents));
    // A second record follows, with count "0" and two empty lists.
    ASSERT_TRUE(writeValues(out, "0", {}, {}));
    closeFile(out);

    int in = openFile(path("backup.JQV"), FileRead);
    ASSERT_NE(0, in);
    Text count;
    ASSERT_TRUE(readValues(in, count));
    EXPECT_EQ("3", count);
    // The lists are sized to the stored three entries, as readValues needs; the next test shows
    // other sizes are refused.
    BytesList names(3), contents(3);
    ASSERT_TRUE(readValues(in, names, contents));
    EXPECT_EQ(kNames, names);
    EXPECT_EQ(kContents, contents);
    ASSERT_TRUE(readValues(in, count));
    EXPECT_EQ("0", count);
    BytesList none, alsoNone;
    EXPECT_TRUE(readValues(in, none, alsoNone));
    // Past the last record there is nothing to read, and readValues reports false.
    EXPECT_FALSE(readValues(in, count));   // nothing more is stored
}

TEST_F(FilesTest, ListsOfAnotherSizeThanStoredAreRefusedAndLeftAlone)
{
    int out = openFile(path("v"), FileWrite);
    ASSERT_TRUE(writeValues(out, "5", kNames, kContents));   // the count lies
    closeFile(out);
    int in = openFile(path("v"), FileRead);
    Text count;
    ASSERT_TRUE(readValues(in, count));
    BytesList names(5, "keep"), contents(5, "keep");
    // The count "5" was never checked against the lists. A refused read leaves the caller's lists
    // untouched.
    EXPECT_FALSE(readValues(in, names, contents));
    EXPECT_EQ(BytesList(5, "keep"), names);
    EXPECT_EQ(BytesList(5, "keep"), contents);
    BytesList two(2);
    EXPECT_FALSE(readValues(in, two, two));
    // a refused call consumed nothing: the right sizes still read
    BytesList n3(3), c3(3);
    // Because the refused calls consumed nothing, lists of the stored size still read from the
    // same place.
    EXPECT_TRUE(readValues(in, n3, c3));
    EXPECT_EQ(kContents, c3);
}

TEST_F(FilesTest, DamagedValueFilesAreRefusedWithoutReadingPastTheirEnd)
{
    int out = openFile(path("good"), FileWrite);
    ASSERT_TRUE(writeValues(out, "3", kNames, kContents));
    closeFile(out);
    const std::string good = get("good");

    // readsBack stores the bytes as "damaged" and reads one full record from them. closeFile(in)
    // runs even when in is 0, which is harmless.
    auto readsBack = [&](const std::string& bytes) {
        put("damaged", bytes);
        int in = openFile(path("damaged"), FileRead);
        Text count;
        BytesList names(3), contents(3);
        bool ok = in != 0 && readValues(in, count) && readValues(in, names, contents);
        closeFile(in);
        return ok;
    };
    // The undamaged bytes read back, so every failure below comes from the damage.
    ASSERT_TRUE(readsBack(good));
    // Every proper prefix, from empty to one byte short, must be refused.
    for (size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_FALSE(readsBack(good.substr(0, cut))) << "cut at " << cut;
    // every byte replaced by values that make huge or odd lengths and tags
    for (size_t i = 0; i < good.size(); ++i)
        for (char c : {'\xFF', '\x7F', '\x00', '\x01'}) {
            std::string bad = good;
            bad[i] = c;
            // Its result is left unchecked, since whether a replacement still forms a readable
            // file depends on the byte replaced.
            readsBack(bad);   // must neither crash nor read outside the file
        }
}

// A replacing write leaves the old file whole until it is committed, and
// leaves nothing beside it either way.
TEST_F(FilesTest, AReplacingWriteTakesThePlaceOnlyWhenCommitted)
{
    put("备份.JQV", "old");
    int file = openFile(path("备份.JQV"), FileReplace);
    ASSERT_NE(0, file);
    EXPECT_TRUE(writeBytesToFile(file, "new, half"));
    // While the replacing file is open, the old content stays in place.
    EXPECT_EQ("old", get("备份.JQV"));
    closeFile(file);
    // Closing without a commit leaves the old file as it was.
    EXPECT_EQ("old", get("备份.JQV"));
    file = openFile(path("备份.JQV"), FileReplace);
    EXPECT_TRUE(writeBytesToFile(file, "new"));
    EXPECT_TRUE(commitFile(file));
    EXPECT_EQ("new", get("备份.JQV"));
    // After the commit only the one file is in the directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(rootUtf8), fs::directory_iterator()), 1);
    // The committed number can no longer be committed.
    EXPECT_FALSE(commitFile(file));
    EXPECT_EQ(0, openFile(path("nowhere\\x"), FileReplace));
}

// A disk that fills up halfway through: every way of replacing a file
// says so and leaves the old file whole, with nothing beside it.
TEST_F(FilesTest, AWriteCutShortByAFullDiskFailsAndKeepsTheOldFile)
{
    const Bytes content(4096, 'n');
    // The copy's source is written before any limit is in force.
    put("copy from.txt", content);
    struct Case {
        const char* what;
        std::function<bool()> write;
    } cases[] = {
        {"writeFile", [&] { return writeFile(path("old.txt"), content); }},
        {"copyFile", [&] { return copyFile(path("copy from.txt"), path("old.txt")); }},
        {"a replacing file",
         [&] {
             const int file = openFile(path("old.txt"), FileReplace);
             return writeBytesToFile(file, content) && commitFile(file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from the short old content.
        put("old.txt", "old");
        bool written = true;
        {
            // The limit holds only inside this block, so the checks below run without it.
            FileSizeLimit full(1000);
            written = c.write();
        }
        EXPECT_FALSE(written);
        EXPECT_EQ("old", get("old.txt"));
        // The two entries are "copy from.txt" and "old.txt". A file left behind by the failed
        // write would make three.
        EXPECT_EQ(std::distance(fs::directory_iterator(rootUtf8), fs::directory_iterator()), 2);
    }
}

// The piecewise list calls write what writeValues writes, and read it back
// entry by entry, skipping or refusing entries longer than asked for.
TEST_F(FilesTest, ListsWrittenAndReadAPieceAtATimeKeepTheLayout)
{
    int whole = openFile(path("whole"), FileWrite);
    ASSERT_TRUE(writeValues(whole, "3", kNames, kContents));
    closeFile(whole);
    int pieces = openFile(path("pieces"), FileWrite);
    // writeText writes the count as writeValues does, and each list is a start with its size
    // followed by its entries.
    ASSERT_TRUE(writeText(pieces, "3"));
    for (const BytesList* list : {&kNames, &kContents}) {
        ASSERT_TRUE(writeListStart(pieces, list->size()));
        for (const Bytes& value : *list)
            ASSERT_TRUE(writeListEntry(pieces, value));
    }
    closeFile(pieces);
    // The piecewise file is byte for byte the same as the one written whole.
    EXPECT_EQ(get("whole"), get("pieces"));

    int in = openFile(path("pieces"), FileRead);
    Text count;
    size_t stored = 0;
    Bytes value;
    ASSERT_TRUE(readValues(in, count));
    ASSERT_TRUE(readListStart(in, stored));
    EXPECT_EQ(stored, 3u);
    // The first name is skipped, and the empty second name reads with a limit of 0.
    EXPECT_TRUE(skipListEntry(in));
    EXPECT_TRUE(readListEntry(in, value, 0));   // the empty name
    EXPECT_EQ("", value);
    const long long third = filePosition(in);
    // The third name has 4 bytes, so a limit of 3 refuses it. The read returns to the saved
    // position and the name then fits a limit of 4.
    EXPECT_FALSE(readListEntry(in, value, 3));
    ASSERT_TRUE(setFilePosition(in, third));
    ASSERT_TRUE(readListEntry(in, value, 4));
    EXPECT_EQ(kNames[2], value);
    ASSERT_TRUE(readListStart(in, stored));
    // A limit equal to the entry's length, 300, is accepted.
    ASSERT_TRUE(readListEntry(in, value, 300));
    EXPECT_EQ(kContents[0], value);
    EXPECT_EQ(fileLength(in), static_cast<long long>(get("pieces").size()));
    closeFile(in);
    // The last two bytes are cut off, so the final entry of the second list is incomplete.
    put("cut", get("pieces").substr(0, get("pieces").size() - 2));
    in = openFile(path("cut"), FileRead);
    // The saved position also applies to this file, because its bytes up to there are the same.
    ASSERT_TRUE(setFilePosition(in, third));
    EXPECT_TRUE(skipListEntry(in));
    ASSERT_TRUE(readListStart(in, stored));
    EXPECT_TRUE(skipListEntry(in));
    EXPECT_TRUE(skipListEntry(in));
    EXPECT_FALSE(skipListEntry(in));   // the last entry is cut short
}

// Places as the file system resolves them: links, "..", another case.
TEST_F(FilesTest, PlacesAreComparedAsTheFileSystemResolvesThem)
{
    put("prog\\meeting.mdb", "db");
    put("prog\\data\\a.PIC", "a");
    // These are a link to the database file, a link to the data directory, and a link to "gone",
    // which never exists.
    fs::create_symlink(disk("prog\\meeting.mdb"), disk("link.mdb"));
    fs::create_directory_symlink(disk("prog\\data"), disk("datalink"));
    fs::create_symlink(disk("prog\\data\\gone"), disk("prog\\data\\dangling"));
    const struct {
        const char* path;
        const char* place;
        bool within;
    } cases[] = {
        {"prog\\meeting.mdb", "prog\\meeting.mdb", true},
        {"prog\\MEETING.mdb", "prog\\meeting.mdb", true},
        {"link.mdb", "prog\\meeting.mdb", true},
        {"prog\\data\\..\\meeting.mdb", "prog\\meeting.mdb", true},
        {"datalink\\new\\x.JQV", "prog\\data", true},
        {"prog\\data\\dangling", "prog\\data", true},
        {"prog\\data", "prog\\data", true},
        {"prog\\data2\\x.JQV", "prog\\data", false},
        {"prog\\meeting.mdb-wal", "prog\\meeting.mdb", false},
        {"prog\\x.JQV", "prog\\data", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pathIsWithin(path(c.path), path(c.place)), c.within) << c.path << " in " << c.place;
    // The dangling link is still a link, and a real directory is not.
    EXPECT_TRUE(isLink(path("prog\\data\\dangling")));
    EXPECT_FALSE(isLink(path("prog\\data")));
    EXPECT_GT(freeDiskSpace(path("prog")), 0);
}

TEST_F(FilesTest, MovesReplaceInOneStepAndTreesGoWithoutFollowingLinks)
{
    put("scratch\\新.PIC", "new");
    put("data\\新.PIC", "old");
    put("keep\\k.txt", "keep");
    // The move replaces the existing target.
    ASSERT_TRUE(moveFile(path("scratch\\新.PIC"), path("data\\新.PIC")));
    EXPECT_EQ("new", get("data\\新.PIC"));
    EXPECT_FALSE(fs::exists(disk("scratch\\新.PIC")));
    // Moving again fails because the source is gone.
    EXPECT_FALSE(moveFile(path("scratch\\新.PIC"), path("data\\新.PIC")));
    fs::create_directories(disk("data\\dir"));
    put("scratch\\f", "f");
    // A file is not moved onto a directory, and it stays where it was.
    EXPECT_FALSE(moveFile(path("scratch\\f"), path("data\\dir")));
    EXPECT_EQ("f", get("scratch\\f"));

    fs::create_directories(disk("scratch\\sub"));
    fs::create_directory_symlink(disk("keep"), disk("scratch\\sub\\link"));
    // The tree is removed with the link inside it, and the linked directory "keep" keeps its file.
    EXPECT_TRUE(deleteDirectoryTree(path("scratch")));
    EXPECT_FALSE(fs::exists(disk("scratch")));
    EXPECT_EQ("keep", get("keep\\k.txt"));
    // Deleting a tree that no longer exists succeeds, while a file given as a tree is refused.
    EXPECT_TRUE(deleteDirectoryTree(path("scratch")));
    EXPECT_FALSE(deleteDirectoryTree(path("keep\\k.txt")));
}

TEST_F(FilesTest, CreateDirectoryPathMakesEveryMissingLevel)
{
    // A trailing "\" is accepted, and every missing level is made.
    EXPECT_TRUE(createDirectoryPath(path("一\\二\\三\\")));
    EXPECT_TRUE(fs::is_directory(disk("一\\二\\三")));
    // A path that already exists succeeds.
    EXPECT_TRUE(createDirectoryPath(path("一\\二")));
    EXPECT_TRUE(createDirectoryPath(path("一\\" + kQian + "\\")));
    EXPECT_TRUE(fs::is_directory(disk("一\\" + kQian)));
    put("文件", "");
    // A file in the way of a level makes the call fail.
    EXPECT_FALSE(createDirectoryPath(path("文件\\下")));
}

class ProgramDirectoryTest : public testing::Test {
protected:
    // Each test holds a ScopedEnv for QELVANA_HOME while it sets or unsets that variable.
    ScopedEnv home{"QELVANA_HOME"};
};

TEST_F(ProgramDirectoryTest, HomeVariableNamesTheDirectoryWithoutTrailingSeparator)
{
    setenv("QELVANA_HOME", gbkToUtf8("/tmp/程序" + kQian + "/").c_str(), 1);
    // The UTF-8 value comes back in GBK with "\" separators and without its trailing one. "/"
    // alone therefore leaves an empty name.
    EXPECT_TEXT_EQ("\\tmp\\程序" + kQian, programDirectory());
    setenv("QELVANA_HOME", "/", 1);
    EXPECT_TEXT_EQ("", programDirectory());
}

TEST_F(ProgramDirectoryTest, WithoutHomeItIsTheExecutablesDirectory)
{
    unsetenv("QELVANA_HOME");
    // On Linux /proc/self/exe links to the running executable.
    fs::path exe = fs::read_symlink("/proc/self/exe");
    Text expected = utf8ToGbk(exe.parent_path().string());
    std::replace(expected.begin(), expected.end(), '/', '\\');
    EXPECT_TEXT_EQ(expected, programDirectory());
    EXPECT_TEXT_EQ(utf8ToGbk(exe.filename().string()), programFileName());
    TextList args = commandLineArgs();
    ASSERT_FALSE(args.empty());
    // Only the end of args[0] is compared, so a directory before the name does not matter.
    EXPECT_TEXT_EQ(programFileName(), rightText(args[0], textLength(programFileName())));
}

} // namespace
