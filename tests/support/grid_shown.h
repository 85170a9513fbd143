#pragma once
// What a grid unit shows where the person has scrolled it: a cell lies
// whole in the view with its far lines, its text shows as ink inside its
// lines, and a coloured row or column is painted all along the view.
#include "common/grid/grid_view.h"
#include "common/internal/qt_objects.h"
#include "common/program/program.h"

#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <string>

inline GridView* gridViewOf(GridTable& grid) { return dynamic_cast<GridView*>(QtObjects::widget(grid)); }

// The bars as far as they go, as the person drags them to their ends; the
// bars follow a changed document once its events have run.
inline void scrollGridToEnd(GridTable& grid)
{
    processEvents();
    GridView* view = gridViewOf(grid);
    for (QScrollBar* bar : {view->horizontalScrollBar(), view->verticalScrollBar()})
        bar->setValue(bar->maximum());
}

// Cell (row, column) lies wholly inside the view, its far lines included;
// with `withText`, dark pixels show inside its lines, as far as the view
// shows it.
inline testing::AssertionResult showsWholeCell(GridTable& grid, int row, int column, bool withText)
{
    GridView* view = gridViewOf(grid);
    const QRect place = view->placeOfCell(row, column);
    const QRect area = view->viewport()->rect();
    const std::string where = "cell (" + std::to_string(row) + ", " + std::to_string(column) + ") at x "
                              + std::to_string(place.left()) + ".." + std::to_string(place.right()) + ", y "
                              + std::to_string(place.top()) + ".." + std::to_string(place.bottom()) + " in a view of "
                              + std::to_string(area.width()) + " x " + std::to_string(area.height());
    if (withText) {
        // Inside its lines, as far as the view shows it.
        const QRect inside = place.adjusted(2, 2, -2, -2) & area;
        const QImage shown = view->viewport()->grab().toImage();
        int ink = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                ink += shown.pixelColor(x, y).lightness() < 128;
        if (ink == 0)
            return testing::AssertionFailure() << where << ": shows no text";
    }
    if (!area.contains(place.adjusted(0, 0, 1, 1)))
        return testing::AssertionFailure() << where << ": not whole in the view";
    return testing::AssertionSuccess();
}

// Along the line through the view at `across` (a y when `horizontal`, else
// an x), from `from` to `to` (exclusive), every pixel is `colour` or a dark
// line pixel; the first other one is named.
inline testing::AssertionResult paintedAlong(GridTable& grid, bool horizontal, int across, int from, int to, QRgb colour)
{
    GridView* view = gridViewOf(grid);
    const QImage shown = view->viewport()->grab().toImage();
    for (int at = from; at < to; ++at) {
        const QPoint p = horizontal ? QPoint(at, across) : QPoint(across, at);
        if (!shown.valid(p))
            return testing::AssertionFailure() << "(" << p.x() << ", " << p.y() << ") lies outside the view";
        const QColor c = shown.pixelColor(p);
        if ((c.rgb() & 0xFFFFFF) != (colour & 0xFFFFFF) && c.lightness() >= 128)
            return testing::AssertionFailure() << "(" << p.x() << ", " << p.y() << ") shows " << c.name().toStdString()
                                               << " in a view of " << shown.width() << " x " << shown.height();
    }
    return testing::AssertionSuccess();
}
