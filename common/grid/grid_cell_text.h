#pragma once
// The grid service's own: a cell's text laid out in lines for drawing, only
// as far as its cell shows it, and kept while the text, its font and the
// cell's size stay the same, so that a text of any length draws as fast as
// a short one.
#include "common/grid/grid_model.h"

#include <QTextLayout>

#include <memory>

// What a text box `width` x `height` (document units, the cell's margins
// taken off) shows of a cell's text: the whole text wrapped to the width
// when it fits the height; otherwise each line of the text on one line, as
// many whole lines as the height holds (at least the first). Those lines
// are laid out as far as they reach past the cell's side, no further; no
// line after them is laid out.
struct CellTextLines {
    QTextLayout layout;          // the lines, stacked from 0
    int shown = 0;               // how many of them are drawn, from the first
    double height = 0;           // their height
};

// Kept: a later call for a text that begins with what decided the lines
// (all of it, where all of it did), in the same face and box, gets them
// again without reading the rest of its text.
std::shared_ptr<const CellTextLines> cellTextLines(const GridCell& cell, double width, double height);

// The height of the cell's whole text wrapped to `width` (the margins taken
// off), laid out no further than `limit`: past it for a taller text.
double wrappedTextHeight(const GridCell& cell, double width, double limit);
