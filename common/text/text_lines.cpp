/*
 * Lays text out with QTextLayout, turning CR LF and LF into line separators so that each one
 * forces a break, then stacks the lines and sums their heights.
 */
#include "common/internal/text_lines.h"

#include <algorithm>

double layOutLines(QTextLayout& layout, QString text, const QFont& font, double width, bool wrap, double limit)
{
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(text);
    layout.setFont(font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // At least 1 wide, so that a zero or negative width still lays out lines.
        line.setLineWidth(std::max(width, 1.0));
        line.setPosition(QPointF(0, y));
        y += line.height();
        // The line that passes the limit is counted in the height.
        if (y > limit)
            break;
    }
    layout.endLayout();
    return y;
}
