// A cell's text laid out as far as its cell shows it, and kept.
//
// Laying a long text out whole costs its length on every line, and wrapping
// a run without a break costs the square of its length; a cell shows a few
// lines. So a text is laid out in parts from its beginning, each twice the
// last, until a part fills the box: what a longer text adds cannot make its
// lines fewer or lower, so a part that does not fit tells that the whole
// does not, and a text that fits is laid out whole, exactly as it is.
//
// What a cell shows of a text that does not fit depends on its beginning
// only; the lines are kept with that beginning, and found again for any
// text that starts with it, without reading the rest.
#include "common/grid/grid_cell_text.h"

#include "common/grid/grid_paint.h"
#include "common/internal/qtext.h"
#include "common/internal/text_lines.h"

#include <QTextLine>

#include <cstring>
#include <functional>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr qsizetype kFirstPart = 1024;        // characters wrapped first
constexpr qsizetype kFirstCut = 256;          // characters of a line first
constexpr size_t kHashed = 64;                // bytes of a text that find it
constexpr size_t kMostKept = 4096;            // laid-out texts
constexpr size_t kMostKeptBytes = 64 << 20;   // of their beginnings

// How many characters of text[from, end) to take, at most `length`: fewer
// where a cut would part a surrogate pair or a CR LF.
qsizetype partLength(const QString& text, qsizetype from, qsizetype end, qsizetype length)
{
    if (length >= end - from)
        return end - from;
    const QChar last = text[from + length - 1];
    return length > 1 && (last.isHighSurrogate() || last == QLatin1Char('\r')) ? length - 1 : length;
}

// How many of the laid-out lines fit `room` from the first (at least one),
// and their height.
std::pair<int, double> linesThatFit(const QTextLayout& layout, double room)
{
    int count = 0;
    double height = 0;
    for (; count < layout.lineCount(); ++count) {
        const double next = height + layout.lineAt(count).height();
        if (count > 0 && next > room)
            break;
        height = next;
    }
    return {count, height};
}

// The height of `text` wrapped to `width` when it is at most `room`, else
// a height past it; `layout` then holds the whole text, or the part, its
// first `*used` characters, that showed that it does not fit.
double wrapInto(QTextLayout& layout, const QString& text, const QFont& font, double width, double room,
                qsizetype* used = nullptr)
{
    for (qsizetype length = kFirstPart;; length *= 2) {
        const qsizetype part = partLength(text, 0, text.size(), length);
        const double height = layOutLines(layout, text.left(part), font, width, true, room);
        if (height > room || part == text.size()) {
            if (used)
                *used = part;
            return height;
        }
    }
}

// Each line of `text` on one line, as many as fill `room` (at least one),
// a line longer than the cell laid out only as far as it passes `reach`.
// Gives how many characters from the first decide what shows.
qsizetype lineByLine(CellTextLines& lines, const QString& text, const QFont& font, double width, double room,
                     double reach)
{
    for (qsizetype wanted = 4, cut = kFirstCut;;) {
        // The first `wanted` lines, each cut after `cut` characters; for
        // each, how far into the text what it shows depends.
        struct Taken {
            qsizetype end;         // of its part
            bool cutShort;         // only its line's beginning
            qsizetype lineEnd;     // past its line break, or the text's end
        };
        QString part;
        std::vector<Taken> taken;
        bool more = false;
        for (qsizetype line = 0, from = 0; line < wanted; ++line) {
            const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'), from);
            qsizetype end = lineBreak < 0 ? text.size() : lineBreak;
            if (lineBreak > from && text[lineBreak - 1] == QLatin1Char('\r'))
                --end;
            const qsizetype length = partLength(text, from, end, cut);
            if (line > 0)
                part += QLatin1Char('\n');
            part += QStringView(text).mid(from, length);
            taken.push_back({from + length, from + length < end, lineBreak < 0 ? text.size() : lineBreak + 1});
            more = lineBreak >= 0;
            if (!more)
                break;
            from = lineBreak + 1;
        }
        layOutLines(lines.layout, part, font, width, false);
        const auto [count, height] = linesThatFit(lines.layout, room);
        bool tooShort = false;
        qsizetype used = 0;
        // The lines shown, and the one whose height left it out.
        for (int i = 0; i <= count && i < static_cast<int>(taken.size()); ++i) {
            const Taken& t = taken[static_cast<size_t>(i)];
            tooShort = tooShort || (i < count && t.cutShort && lines.layout.lineAt(i).naturalTextWidth() <= reach);
            // A cut line depends on how it goes on after the cut, no further.
            used = std::max(used, t.cutShort ? std::min(t.end + 2, text.size()) : t.lineEnd);
        }
        const bool allShown = count == lines.layout.lineCount();
        if (allShown && more) {
            wanted *= 2;
        } else if (tooShort) {
            cut *= 2;
        } else {
            lines.shown = count;
            lines.height = height;
            // With room for a line more, a line break anywhere after the
            // last line would show one: then all of the text decides.
            QTextLayout empty;
            return allShown && height + layOutLines(empty, QString(), font, width, false) <= room ? text.size() : used;
        }
    }
}

QString shownText(const GridCell& cell, const QString& text)
{
    return cell.password ? QString(text.size(), QLatin1Char('*')) : text;
}

// The bytes of `gbk` up to the first character boundary at or past
// `bytes`, by the form of its characters: one byte below 0x80, four where
// a digit follows the first, else two.
size_t characterBoundary(const Text& gbk, size_t bytes)
{
    size_t at = 0;
    while (at < bytes && at < gbk.size()) {
        const auto next = at + 1 < gbk.size() ? static_cast<unsigned char>(gbk[at + 1]) : 0;
        at += static_cast<unsigned char>(gbk[at]) < 0x80 ? 1 : next >= 0x30 && next <= 0x39 ? 4 : 2;
    }
    return std::min(at, gbk.size());
}

// The cell's text laid out for the box, from `text`, its beginning or all
// of it; `*used` gets how many characters from the first decide what
// shows.
std::shared_ptr<const CellTextLines> layOutText(const GridCell& cell, const QString& text, double width, double height,
                                                qsizetype* used)
{
    auto lines = std::make_shared<CellTextLines>();
    const QString shown = shownText(cell, text);
    const QFont font = gridCellFont(cell);
    if (wrapInto(lines->layout, shown, font, width, height, used) <= height)
        std::tie(lines->shown, lines->height) = linesThatFit(lines->layout, height);
    else
        *used = std::max(*used, lineByLine(*lines, shown, font, width, height, width + 2 * cell.margin));
    return lines;
}

// The bytes of the cell's text that hold the first `used` characters of
// `text`, its beginning or all of it, with a character's worth to spare.
size_t bytesHolding(const GridCell& cell, const QString& text, qsizetype used)
{
    return used >= text.size() ? cell.text.size()
                               : std::min(cell.text.size(), fromQString(QStringView(text).left(used)).size() + 4);
}

// The cell's text laid out for the box; `*bytes` gets how many bytes of
// the cell's text from the first decide what shows. A long text is first
// read only as far as a cell is likely to show: where its beginning
// decides what shows, short of its end, that is all of it that counts.
std::shared_ptr<const CellTextLines> layOut(const GridCell& cell, double width, double height, size_t* bytes)
{
    constexpr size_t kFirstRead = 64 << 10;   // bytes
    constexpr qsizetype kSpare = 8;           // characters, where a cut character may differ
    qsizetype used = 0;
    if (cell.text.size() > 2 * kFirstRead) {
        const QString beginning = toQString(cell.text.substr(0, characterBoundary(cell.text, kFirstRead)));
        auto lines = layOutText(cell, beginning, width, height, &used);
        if (used + kSpare < beginning.size()) {
            *bytes = bytesHolding(cell, beginning, used);
            return lines;
        }
    }
    const QString text = toQString(cell.text);
    auto lines = layOutText(cell, text, width, height, &used);
    *bytes = bytesHolding(cell, text, used);
    return lines;
}

// A laid-out text, with what it depends on: the first `text.size()` bytes
// of the cell's text (all of them when `whole`), its face and its box.
struct Kept {
    Text text;
    bool whole;
    Text fontName;
    int fontSize, fontStyle, margin;
    bool password;
    double width, height;
    std::shared_ptr<const CellTextLines> lines;

    bool serves(const GridCell& c, double w, double h) const
    {
        const size_t n = text.size();
        return (whole ? c.text.size() == n : c.text.size() > n) && std::memcmp(c.text.data(), text.data(), n) == 0
            && c.fontName == fontName && c.fontSize == fontSize && c.fontStyle == fontStyle && c.margin == margin
            && c.password == password && w == width && h == height;
    }
};

// Of the beginning of the text that every text a kept layout serves shares,
// and of the rest of what it depends on.
size_t hashOf(const GridCell& c, double width, double height)
{
    size_t h = std::hash<std::string_view>()(std::string_view(c.text).substr(0, kHashed));
    for (const size_t v : {std::hash<Text>()(c.fontName), std::hash<int>()(c.fontSize), std::hash<int>()(c.fontStyle),
                           std::hash<int>()(c.margin), std::hash<bool>()(c.password), std::hash<double>()(width + 0.0),
                           std::hash<double>()(height + 0.0)})
        h = h * 1099511628211ULL ^ v;
    return h;
}

struct Store {
    std::unordered_multimap<size_t, Kept> kept;
    size_t bytes = 0;
};

// Never destroyed: the layouts hold fonts, which must not be let go of
// after Qt's font caches are gone at the program's end.
Store& store()
{
    static Store* s = new Store;
    return *s;
}

} // namespace

std::shared_ptr<const CellTextLines> cellTextLines(const GridCell& cell, double width, double height)
{
    Store& s = store();
    const size_t hash = hashOf(cell, width, height);
    for (auto [at, end] = s.kept.equal_range(hash); at != end; ++at)
        if (at->second.serves(cell, width, height))
            return at->second.lines;
    size_t bytes = 0;
    std::shared_ptr<const CellTextLines> lines = layOut(cell, width, height, &bytes);
    // The bytes the hash reads are among those compared.
    bytes = std::max(bytes, std::min(cell.text.size(), kHashed));
    if (s.kept.size() >= kMostKept || s.bytes + bytes > kMostKeptBytes) {
        s.kept.clear();
        s.bytes = 0;
    }
    s.bytes += bytes;
    s.kept.emplace(hash, Kept{cell.text.substr(0, bytes), bytes == cell.text.size(), cell.fontName, cell.fontSize,
                              cell.fontStyle, cell.margin, cell.password, width, height, lines});
    return lines;
}

double wrappedTextHeight(const GridCell& cell, double width, double limit)
{
    QTextLayout layout;
    return wrapInto(layout, shownText(cell, toQString(cell.text)), gridCellFont(cell), width, limit);
}
