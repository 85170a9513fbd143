#pragma once
// Internal to common/: texts laid out in lines for drawing, as labels and
// grid cells show them.
#include <QFont>
#include <QString>
#include <QTextLayout>

#include <limits>

// Lays `text` out in lines `width` wide, stacked from 0 and left-aligned:
// wrapped at word boundaries (inside a word too long for a line), or, not
// wrapped, one line per line of the text (CR LF or LF ends one). Gives the
// height of all the lines; with a `limit`, no line is laid out after the
// one that passes it, and the height is that far.
double layOutLines(QTextLayout& layout, QString text, const QFont& font, double width, bool wrap,
                   double limit = std::numeric_limits<double>::infinity());
