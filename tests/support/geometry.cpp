#include "tests/support/geometry.h"

#include "common/internal/qt_objects.h"
#include "common/internal/qtext.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

bool listed(const TextList& names, const QString& name)
{
    return std::any_of(names.begin(), names.end(), [&](const Text& n) { return toQString(n) == name; });
}

std::string describe(const QWidget* unit, const QRect& rect, const char* fault)
{
    return QStringLiteral("%1 (%2, %3, %4 x %5) %6")
        .arg(unit->objectName())
        .arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())
        .arg(QString::fromUtf8(fault))
        .toStdString();
}

// The tab strip over the page that `page` is the surface of, if it shows.
const QTabBar* stripOver(const QWidget* client, const QWidget* page)
{
    auto* tabs = qobject_cast<const QTabWidget*>(page->parentWidget());
    const QTabBar* bar = tabs ? tabs->tabBar() : nullptr;
    return bar && bar->parentWidget() == tabs && bar->isVisibleTo(client) ? bar : nullptr;
}

// What a group box draws of its own, found in its pixels: the rows and
// columns of its frame lines and the rectangle of its caption's ink.
struct FrameMarks {
    std::vector<int> lineRows, lineColumns;
    QRect caption;
};

FrameMarks frameMarks(const QGroupBox* box)
{
    const QColor blank(255, 0, 255);
    QImage image(box->size(), QImage::Format_RGB32);
    image.fill(blank);
    const_cast<QGroupBox*>(box)->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    // A box may fill its inside; what differs from its middle is drawn.
    const QColor inside = image.pixelColor(image.width() / 2, image.height() / 2);
    auto drawn = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c != blank && c != inside;
    };
    // A line runs across at least half the box; the caption breaks it less.
    auto lines = [&](int count, int length, auto drawnAt) {
        std::vector<int> found;
        for (int at = 0; at < count; ++at) {
            int drawnCount = 0;
            for (int along = 0; along < length; ++along)
                drawnCount += drawnAt(at, along);
            if (drawnCount * 2 >= length)
                found.push_back(at);
        }
        return found;
    };
    FrameMarks marks;
    marks.lineRows = lines(image.height(), image.width(), [&](int y, int x) { return drawn(x, y); });
    marks.lineColumns = lines(image.width(), image.height(), drawn);
    // The caption is the rest, away from the side lines and their rounded
    // corners.
    auto on = [](const std::vector<int>& lines, int at, int reach) {
        return std::any_of(lines.begin(), lines.end(), [&](int line) { return std::abs(line - at) <= reach; });
    };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (drawn(x, y) && !on(marks.lineRows, y, 0) && !on(marks.lineColumns, x, 3))
                marks.caption |= QRect(x, y, 1, 1);
    return marks;
}

// Where a widget lies among its siblings, bottom first.
int stackingOf(const QWidget* widget)
{
    return static_cast<int>(widget->parentWidget()->children().indexOf(const_cast<QWidget*>(widget)));
}

// A unit on a group box, or one beside it (a sibling) that reaches into it,
// lies off the box's frame lines and caption; `at` is the unit's rectangle
// in the box's coordinates. A sibling inside the frame lies above the box,
// or the box takes its mouse presses.
void checkAgainstFrame(const FrameMarks& marks, const QGroupBox* box, const QWidget* unit, const QRect& at,
                       bool besideIt, std::vector<std::string>& found)
{
    if (besideIt && !at.intersects(box->rect()))
        return;
    auto within = [](const std::vector<int>& lines, int from, int to) {
        return std::any_of(lines.begin(), lines.end(), [&](int line) { return line >= from && line <= to; });
    };
    const std::string of = besideIt ? " " + box->objectName().toStdString() : std::string();
    auto report = [&](const char* fault) { found.push_back(describe(unit, unit->geometry(), fault) + of); };
    const bool crosses =
        within(marks.lineRows, at.top(), at.bottom()) || within(marks.lineColumns, at.left(), at.right());
    if (crosses)
        report(besideIt ? "crosses the frame line of the group box" : "crosses its group box's frame line");
    if (marks.caption.intersects(at))
        report(besideIt ? "covers the caption of the group box" : "covers its group box's caption");
    if (besideIt && !crosses && stackingOf(box) > stackingOf(unit))
        report("lies under the group box");
}

// A choice box shows its items in its field, by their characters' ink (the
// blank half of a closing full-width bracket may run past the field).
bool cutsAnItem(const QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    for (int i = 0; i < combo->count(); ++i) {
        const QRect ink = combo->fontMetrics().boundingRect(combo->itemText(i));
        if (ink.x() + ink.width() > field.width() - 2)   // the label stands 1 px inside the field
            return true;
    }
    return false;
}

struct Walk {
    const QWidget* client;
    const ShownState& state;
    std::vector<std::string>& found;
    std::vector<std::pair<const QWidget*, QRect>> units;   // in the client area
};

// A unit beside a group box (a sibling) that reaches into it lies off its
// frame and caption.
void checkBesideBoxes(const std::vector<const QWidget*>& siblings, std::vector<std::string>& found)
{
    for (const QWidget* box : siblings)
        if (auto* groupBox = qobject_cast<const QGroupBox*>(box)) {
            const FrameMarks marks = frameMarks(groupBox);
            for (const QWidget* unit : siblings)
                if (unit != box)
                    checkAgainstFrame(marks, groupBox, unit, unit->geometry().translated(-box->pos()), true, found);
        }
}

// Units lie apart, wherever they stand: a unit overlaps no other but those
// it holds or lies on. Group boxes are frames: what lies on one is checked
// against its frame instead.
void checkOverlaps(const std::vector<std::pair<const QWidget*, QRect>>& units, std::vector<std::string>& found)
{
    for (size_t i = 0; i < units.size(); ++i)
        for (size_t j = i + 1; j < units.size(); ++j) {
            const auto& [a, inA] = units[i];
            const auto& [b, inB] = units[j];
            if (qobject_cast<const QGroupBox*>(a) || qobject_cast<const QGroupBox*>(b) || a->isAncestorOf(b)
                || b->isAncestorOf(a))
                continue;
            if (inA.intersects(inB))
                found.push_back(describe(b, inB, "overlaps ") + a->objectName().toStdString());
        }
}

// Units are the named widgets; Qt's own parts are named "qt_..." or not at
// all, and hold no units except the surfaces of tab pages.
void walk(Walk& w, const QWidget* parent)
{
    std::optional<FrameMarks> frame;
    if (auto* box = qobject_cast<const QGroupBox*>(parent))
        frame = frameMarks(box);
    std::vector<const QWidget*> siblings;   // bottom to top
    for (const QObject* child : parent->children()) {
        auto* widget = qobject_cast<const QWidget*>(child);
        if (!widget || widget->isWindow() || !widget->isVisibleTo(w.client))
            continue;
        const QString name = widget->objectName();
        if (name.startsWith(QStringLiteral("qt_")) || listed(w.state.outOfSight, name))
            continue;
        const QRect inClient(widget->mapTo(w.client, QPoint(0, 0)), widget->size());
        if (!name.isEmpty())
            siblings.push_back(widget);
        if (!name.isEmpty() && !listed(w.state.cut, name)) {
            if (!parent->rect().contains(widget->geometry()))
                w.found.push_back(describe(widget, widget->geometry(), "outside its container"));
            if (!w.client->rect().contains(inClient))
                w.found.push_back(describe(widget, inClient, "outside the client area"));
            const QTabBar* strip = stripOver(w.client, parent);
            if (strip && strip->geometry().intersects(widget->geometry()) && !listed(w.state.overStrip, name))
                w.found.push_back(describe(widget, widget->geometry(), "covers the tab strip of its page"));
            if (frame)
                checkAgainstFrame(*frame, static_cast<const QGroupBox*>(parent), widget,
                                  widget->geometry(), false, w.found);
            if (auto* combo = qobject_cast<const QComboBox*>(widget); combo && cutsAnItem(combo))
                w.found.push_back(describe(widget, widget->geometry(), "cuts its longest item"));
        }
        if (!name.isEmpty()) {
            w.units.emplace_back(widget, inClient);
            if (qobject_cast<const QLabel*>(widget) && widget->height() < widget->fontMetrics().height())
                w.found.push_back(describe(widget, widget->geometry(), "is lower than a line of its font"));
        }
        walk(w, widget);
    }
    checkBesideBoxes(siblings, w.found);
}

} // namespace

std::vector<std::string> unitsOutside(Window& window, const ShownState& state)
{
    std::vector<std::string> found;
    Walk shown{QtObjects::container(window), state, found, {}};
    walk(shown, shown.client);
    checkOverlaps(shown.units, found);
    return found;
}
