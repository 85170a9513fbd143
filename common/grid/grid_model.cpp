// The grid document: size, rows and columns, header counts, defaults.
#include "common/grid/grid_model.h"

#include <algorithm>
#include <iterator>
#include <mutex>

namespace {

// The storage of the cells of the last large document that went away, its
// cells destroyed. Below the lower bound the allocator serves well enough;
// above the upper one the memory is not worth holding on to while unused.
constexpr size_t kKeptCellsMin = (1u << 20) / sizeof(GridCell);
// Both bounds count cells, not bytes: a mebibyte and 64 mebibytes divided by the size of one
// GridCell.
constexpr size_t kKeptCellsMax = (64u << 20) / sizeof(GridCell);
// The storage is shared by every document; the destructor and reserveCells both take `lock` before
// touching `cells`. Its vector never holds live cells, only capacity.
struct KeptCells {
    std::mutex lock;
    std::vector<GridCell> cells;
};
// Never destroyed, so that a document destroyed at exit still finds it.
KeptCells& kept()
{
    static auto* store = new KeptCells;
    return *store;
}

// A span start..start+span-1 of rows or columns after `count` of them were
// inserted before `before`.
void spanInserted(int& start, int& span, int before, int count)
{
    // For example, rows 3..6 (start 3, span 4): inserting 2 before row 3 or earlier moves them to
    // 5..8; inserting before 4, 5 or 6 grows them to 3..8; inserting before 7 or later leaves them
    // alone.
    if (before <= start)
        start += count;
    else if (before < start + span)
        span += count;
}

// The same after first..first+count-1 were deleted; false when nothing of
// the span is left.
bool spanDeleted(int& start, int& span, int first, int count)
{
    // `before` counts the span's lines ahead of the deleted range and `after` those behind it. For
    // example, span 5..8 with rows 4..6 deleted: before = max(0, 3 - 5 + 1) = 0, after = 8 - 7 + 1
    // = 2, and start goes to 4, so the old rows 7 and 8 become 4..5.
    const int last = first + count - 1, end = start + span - 1;
    const int before = std::max(0, std::min(end, first - 1) - start + 1);
    const int after = std::max(0, end - std::max(start, last + 1) + 1);
    // A start ahead of the range stays, one behind it moves back by `count`, and one inside it
    // lands on `first`, where the surviving lines now begin.
    start = start < first ? start : start > last ? start - count : first;
    span = before + after;
    return span > 0;
}

// The last of `count` rows or columns from `first`, cut to `size`.
int lastOf(int first, int count, int size)
{
    // The sum is taken in long long so a huge `count` cannot overflow. The result may lie before
    // `first` (count 0 or less), and callers treat that as empty.
    return static_cast<int>(std::min<long long>(size, static_cast<long long>(first) + count - 1));
}

template <class T>
void insertCopies(std::vector<T>& v, size_t at, size_t count, const T& value)
{
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), count, value);
}

template <class T>
void eraseRange(std::vector<T>& v, size_t at, size_t count)
{
    auto first = v.begin() + static_cast<std::ptrdiff_t>(at);
    v.erase(first, first + static_cast<std::ptrdiff_t>(count));
}

} // namespace

// Each span is clamped to ±(kMaxRows + 2) on both axes. For example, row -3 with rows 5 gives rows
// -3..1, length 5. A count of 0 or less gives length 0 whatever the start.
GridBlock GridBlock::of(int row, int column, int rows, int columns)
{
    // Both ends are bounded, so the block keeps the cells it had in reach.
    static constexpr long long reach = grid_limits::kMaxRows + 2;
    auto span = [](int start, int count, int& first, int& length) {
        const long long a = std::clamp<long long>(start, -reach, reach);
        const long long b = std::clamp<long long>(static_cast<long long>(start) + count - 1, -reach, reach);
        first = static_cast<int>(a);
        length = count <= 0 ? 0 : static_cast<int>(std::max<long long>(b - a + 1, 0));
    };
    GridBlock block;
    span(row, rows, block.row, block.rows);
    span(column, columns, block.column, block.columns);
    return block;
}

// Only the numeric fields and the line bits are checked; text, face name and picture pass as they
// are.
bool grid_limits::cell(const GridCell& c)
{
    return fontSize(c.fontSize) && fontStyle(c.fontStyle) && colour(c.textColour)
        && background(c.background) && alignment(c.alignment) && cellType(c.cellType)
        && inputType(c.inputType) && margin(c.margin) && lines(c.lines);
}

// Units are tenths of a millimetre, so paper sides run from 10 mm to 2 m. The margins must leave
// at least 10 mm printable across and down.
bool grid_limits::pageSetup(const PageSetup& p)
{
    auto side = [](int v) { return v >= 100 && v <= 20000; };
    auto edge = [](int v) { return v >= 0 && v <= 5000; };
    if (!side(p.paperWidth) || !side(p.paperHeight) || !edge(p.leftMargin) || !edge(p.topMargin)
        || !edge(p.rightMargin) || !edge(p.bottomMargin))
        return false;
    // The margins are measured against the sheet as turned. For example, a 2100 x 2970 sheet in
    // landscape is 2970 wide, so left + right may reach 2870.
    const int width = p.landscape ? p.paperHeight : p.paperWidth;
    const int height = p.landscape ? p.paperWidth : p.paperHeight;
    return p.leftMargin + p.rightMargin <= width - 100 && p.topMargin + p.bottomMargin <= height - 100
        && p.scale >= 10 && p.scale <= 400 && p.rowsPerPage >= 0 && p.rowsPerPage <= 100000;
}

// A size outside grid_limits::tableSize returns before anything here is set. Every cell starts as
// newCell(), so the default format and the all-lines setting apply.
GridDocument::GridDocument(int rows, int columns)
{
    if (!grid_limits::tableSize(rows, columns))
        return;
    rows_ = rows;
    columns_ = columns;
    cells_.assign(static_cast<size_t>(rows) * static_cast<size_t>(columns), newCell());
    rowHeights_.assign(static_cast<size_t>(rows), defaults_.rowHeight);
    columnWidths_.assign(static_cast<size_t>(columns), grid_limits::kDefaultColumnWidth);
}

// Only storage between the two bounds is handed on, and only when it is larger than what is
// already kept. Clearing first destroys the cells but keeps the capacity. After the swap, the
// smaller kept buffer is freed with this document.
GridDocument::~GridDocument()
{
    const size_t capacity = cells_.capacity();
    if (capacity < kKeptCellsMin || capacity > kKeptCellsMax)
        return;
    cells_.clear();
    KeptCells& k = kept();
    const std::lock_guard lock(k.lock);
    if (capacity > k.cells.capacity())
        k.cells.swap(cells_);
}

// The kept storage is used only when it holds `count` cells. The current cells are moved into it,
// the buffers are swapped, and the document's old buffer is then freed, so the store is left empty
// for the next destroyed document.
void GridDocument::reserveCells(size_t count)
{
    if (count <= cells_.capacity() || count < kKeptCellsMin)
        return;
    KeptCells& k = kept();
    const std::lock_guard lock(k.lock);
    if (count > k.cells.capacity())
        return;
    std::move(cells_.begin(), cells_.end(), std::back_inserter(k.cells));
    cells_.swap(k.cells);
    k.cells = {};
}

// `pending_` takes no part in equality.
bool GridDocument::operator==(const GridDocument& o) const
{
    return rows_ == o.rows_ && columns_ == o.columns_ && headerRows_ == o.headerRows_
        && headerColumns_ == o.headerColumns_ && cells_ == o.cells_ && rowHeights_ == o.rowHeights_
        && columnWidths_ == o.columnWidths_ && merges_ == o.merges_ && defaults_ == o.defaults_
        && page_ == o.page_;
}

// Row and column are 1-based and unchecked; callers check them. With 5 columns, (2, 3) gives 1 * 5
// + 2 = 7.
size_t GridDocument::index(int row, int column) const
{
    return static_cast<size_t>(row - 1) * static_cast<size_t>(columns_) + static_cast<size_t>(column - 1);
}

const GridCell* GridDocument::cell(int row, int column) const
{
    if (row < 1 || row > rows_ || column < 1 || column > columns_)
        return nullptr;
    return &cells_[index(row, column)];
}

int GridDocument::rowHeight(int row) const
{
    return row >= 1 && row <= rows_ ? rowHeights_[static_cast<size_t>(row - 1)] : 0;
}

int GridDocument::columnWidth(int column) const
{
    return column >= 1 && column <= columns_ ? columnWidths_[static_cast<size_t>(column - 1)] : 0;
}

void GridDocument::setHeaderRows(int count) { headerRows_ = std::clamp(count, 0, grid_limits::kMaxRows); }
void GridDocument::setHeaderColumns(int count) { headerColumns_ = std::clamp(count, 0, grid_limits::kMaxColumns); }

// A setup that grid_limits refuses is ignored, and the old one stays.
void GridDocument::setPageSetup(const PageSetup& page)
{
    if (grid_limits::pageSetup(page))
        page_ = page;
}

// Each given setting is taken only when its check accepts it. The face name is taken unchecked,
// and the margin is clamped to 0..1000 rather than refused. Only cells made later see the change.
void GridDocument::setDefaults(const DefaultCellFormat& f)
{
    GridCell& cell = defaults_.cell;
    auto take = [](const auto& setting, auto& target, bool (*accept)(int)) {
        if (setting && accept(*setting))
            target = *setting;
    };
    take(f.textColour, cell.textColour, grid_limits::colour);
    take(f.background, cell.background, grid_limits::background);
    take(f.rowHeight, defaults_.rowHeight, grid_limits::length);
    if (f.fontName)
        cell.fontName = *f.fontName;
    take(f.fontSize, cell.fontSize, grid_limits::fontSize);
    if (f.margin)
        cell.margin = std::clamp(*f.margin, 0, 1000);
    take(f.fontStyle, cell.fontStyle, grid_limits::fontStyle);
    take(f.alignment, cell.alignment, grid_limits::alignment);
    take(f.inputType, cell.inputType, grid_limits::inputType);
    if (f.allLines)
        defaults_.allLines = *f.allLines;
}

GridCell GridDocument::newCell() const
{
    GridCell cell = defaults_.cell;
    if (defaults_.allLines)
        cell.lines |= GridFrame;
    return cell;
}

// ---- rows and columns ----------------------------------------------------

void GridDocument::appendRows(int count)
{
    // The sum is taken in long long so a large count cannot overflow before the limit check.
    if (count <= 0 || !grid_limits::tableSize(static_cast<long long>(rows_) + count, columns_))
        return;
    const int appended = rows_ + 1;
    // Reserving before resizing lets a large append reuse storage kept from a destroyed document.
    reserveCells(cells_.size() + static_cast<size_t>(count) * static_cast<size_t>(columns_));
    cells_.resize(cells_.size() + static_cast<size_t>(count) * static_cast<size_t>(columns_), newCell());
    rowHeights_.resize(rowHeights_.size() + static_cast<size_t>(count), defaults_.rowHeight);
    rows_ += count;
    // Swapping first leaves `pending_` empty while the requests run. Each runs once and is given
    // the first appended row for both arguments.
    std::vector<Request> kept;
    kept.swap(pending_);
    for (const Request& apply : kept)
        apply(*this, appended, appended);
}

void GridDocument::insertRows(int before, int count)
{
    // Inserting just past the last row is an append, so the pending requests run. An insert inside
    // the table clears them through linesInserted.
    if (before == rows_ + 1) {
        appendRows(count);
        return;
    }
    if (count <= 0 || before < 1 || before > rows_
        || !grid_limits::tableSize(static_cast<long long>(rows_) + count, columns_))
        return;
    insertCopies(cells_, index(before, 1), static_cast<size_t>(count) * static_cast<size_t>(columns_), newCell());
    insertCopies(rowHeights_, static_cast<size_t>(before - 1), static_cast<size_t>(count), defaults_.rowHeight);
    rows_ += count;
    linesInserted(true, before, count);
}

void GridDocument::deleteRows(int first, int count)
{
    // deletedCount also moves `first` up to 1. For example, first -1 with count 3 on 10 rows
    // deletes only row 1.
    const int n = deletedCount(first, count, rows_);
    if (n == 0)
        return;
    eraseRange(cells_, index(first, 1), static_cast<size_t>(n) * static_cast<size_t>(columns_));
    eraseRange(rowHeights_, static_cast<size_t>(first - 1), static_cast<size_t>(n));
    rows_ -= n;
    linesDeleted(true, first, n);
}

void GridDocument::insertColumns(int before, int count)
{
    if (count <= 0 || before < 1 || before > columns_ + 1
        || !grid_limits::tableSize(rows_, static_cast<long long>(columns_) + count))
        return;
    // The cells are rebuilt row by row. With 3 columns and one column inserted before 2, each row
    // becomes column 1, a blank cell, then columns 2 and 3.
    std::vector<GridCell> cells;
    cells.reserve(static_cast<size_t>(rows_) * static_cast<size_t>(columns_ + count));
    const GridCell blank = newCell();
    for (int r = 1; r <= rows_; ++r) {
        auto row = cells_.begin() + static_cast<std::ptrdiff_t>(index(r, 1));
        cells.insert(cells.end(), row, row + (before - 1));
        cells.insert(cells.end(), static_cast<size_t>(count), blank);
        cells.insert(cells.end(), row + (before - 1), row + columns_);
    }
    cells_.swap(cells);
    insertCopies(columnWidths_, static_cast<size_t>(before - 1), static_cast<size_t>(count),
                 grid_limits::kDefaultColumnWidth);
    columns_ += count;
    linesInserted(false, before, count);
}

void GridDocument::deleteColumns(int first, int count)
{
    const int n = deletedCount(first, count, columns_);
    if (n == 0)
        return;
    const int last = first + n - 1;
    std::vector<GridCell> cells;
    cells.reserve(static_cast<size_t>(rows_) * static_cast<size_t>(columns_ - n));
    for (int r = 1; r <= rows_; ++r)
        for (int c = 1; c <= columns_; ++c)
            if (c < first || c > last)
                cells.push_back(std::move(at(r, c)));
    cells_.swap(cells);
    eraseRange(columnWidths_, static_cast<size_t>(first - 1), static_cast<size_t>(n));
    columns_ -= n;
    linesDeleted(false, first, n);
}

// `first` is passed by reference and raised to 1 so that callers erase from the clamped start. The
// last line is cut to `size`.
int GridDocument::deletedCount(int& first, int count, int size)
{
    const int last = lastOf(first, count, size);
    first = std::max(first, 1);
    return count <= 0 || first > last ? 0 : last - first + 1;
}

void GridDocument::linesInserted(bool rows, int before, int count)
{
    pending_.clear();
    for (GridBlock& m : merges_)
        spanInserted(rows ? m.row : m.column, rows ? m.rows : m.columns, before, count);
    // Header lines grow with lines inserted among them, but never past what
    // a grid file holds: a document saved must open again.
    int& headers = rows ? headerRows_ : headerColumns_;
    const int most = rows ? grid_limits::kMaxRows : grid_limits::kMaxColumns;
    // Only an insert at or before the last header line adds to the headers. With 2 header rows, 3
    // rows inserted before row 1 give 5, while inserting before row 3 leaves 2.
    if (before <= headers)
        headers = std::min(most, headers + std::min(count, most));
}

void GridDocument::linesDeleted(bool rows, int first, int count)
{
    pending_.clear();
    // A merge is dropped when nothing of it is left or it is cut down to a single cell.
    std::erase_if(merges_, [&](GridBlock& m) {
        return !spanDeleted(rows ? m.row : m.column, rows ? m.rows : m.columns, first, count) || m.rows * m.columns < 2;
    });
    // The headers are treated as the span 1..headers. With 3 header rows and rows 2..5 deleted,
    // one header row is left.
    int start = 1;
    int& headers = rows ? headerRows_ : headerColumns_;
    if (!spanDeleted(start, headers, first, count))
        headers = 0;
}

void GridDocument::appendDocument(const GridDocument& from, int firstRow, int rowCount)
{
    // Appending a document to itself goes through a copy, since pushing into `cells_` could move
    // the cells being read.
    if (&from == this) {
        const GridDocument copy = from;
        appendDocument(copy, firstRow, rowCount);
        return;
    }
    const int first = std::max(firstRow, 1);
    // A negative `rowCount` takes every row from `firstRow` to the end.
    const int last = rowCount < 0 ? from.rows_ : lastOf(first, rowCount, from.rows_);
    if (first > last)
        return;
    const int n = last - first + 1, width = std::max(columns_, from.columns_);
    if (!grid_limits::tableSize(static_cast<long long>(rows_) + n, width))
        return;
    if (from.columns_ > columns_) {
        const int added = columns_ + 1;
        insertColumns(added, from.columns_ - columns_);
        // Only the added columns take their widths from `from`; the existing columns keep theirs.
        std::copy(from.columnWidths_.begin() + (added - 1), from.columnWidths_.end(),
                  columnWidths_.begin() + (added - 1));
    }
    pending_.clear();
    const int oldRows = rows_;
    for (int r = first; r <= last; ++r) {
        for (int c = 1; c <= columns_; ++c)
            cells_.push_back(c <= from.columns_ ? *from.cell(r, c) : newCell());
        rowHeights_.push_back(from.rowHeight(r));
    }
    rows_ += n;
    // The merges of the copied rows, cut to them.
    for (GridBlock m : from.merges_) {
        // The rows after `last` are deleted first, while the copied rows keep their numbers; then
        // the rows before `first` are deleted, so the span counts from 1 and adding `oldRows`
        // places it on the appended rows.
        if (!spanDeleted(m.row, m.rows, last + 1, from.rows_ - last) || !spanDeleted(m.row, m.rows, 1, first - 1))
            continue;
        m.row += oldRows;
        mergeNow(m);
    }
}

// rowHeight gives 0 outside the table, so rows out of range add nothing, and first > last gives 0.
// The sum is kept in long long so it cannot overflow int.
long long rowSpan(const GridDocument& d, int first, int last)
{
    long long sum = 0;
    for (int r = first; r <= last; ++r)
        sum += d.rowHeight(r);
    return sum;
}

long long columnSpan(const GridDocument& d, int first, int last)
{
    long long sum = 0;
    for (int c = first; c <= last; ++c)
        sum += d.columnWidth(c);
    return sum;
}
