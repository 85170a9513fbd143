/*
 * Implements the rich-edit unit on a QTextEdit and converts between the unit's GBK byte positions
 * and Qt's character positions. Every conversion re-reads the current plain text, so positions
 * stay valid after any edit. Content goes in as rich text format, HTML or plain text, and always
 * comes out as rich text format. Deletion and replacement carry the deleted text's format over to
 * whatever is inserted next.
 */
#include "common/rich_text/rich_edit.h"
#include "common/internal/qt_objects.h"
#include "common/internal/qtext.h"
#include "common/rich_text/rtf.h"
#include "common/program/clipboard.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// The widget is the QTextEdit created in the constructor, so the cast holds for every RichEdit.
QTextEdit* editOf(const RichEdit& edit) { return static_cast<QTextEdit*>(QtObjects::widget(edit)); }

// Byte positions of the GBK plain text and character positions of Qt.
int toCharacters(const RichEdit& edit, int bytes)
{
    const Text plain = edit.plainText();
    // Clamped so out-of-range positions land on the text's ends: in "a中b" (4 GBK bytes), 3 gives
    // the length of "a中", 2 characters, and 10 clamps to 4, giving 3.
    bytes = std::clamp(bytes, 0, static_cast<int>(plain.size()));
    return static_cast<int>(toQString(plain.substr(0, static_cast<size_t>(bytes))).size());
}

int toBytes(const RichEdit& edit, int characters)
{
    const QString plain = editOf(edit)->toPlainText();
    // A position inside a double-byte character is not possible here, since the count runs over
    // whole characters: 2 characters of "a中b" give 3 bytes.
    return static_cast<int>(fromQString(plain.left(characters)).size());
}

// An empty text still splits into one empty line, so the line count is never 0.
QStringList linesOf(const RichEdit& edit) { return editOf(edit)->toPlainText().split(u'\n'); }

// Deletes the selection; what is inserted next takes the format of the
// deleted text's first character.
void deleteKeepingFormat(QTextCursor& cursor)
{
    QTextCursor first = cursor;
    // A cursor's charFormat is the format of the character before its position, so start + 1 reads
    // the first selected character.
    first.setPosition(cursor.selectionStart() + 1);
    const QTextCharFormat format = first.charFormat();
    cursor.removeSelectedText();
    cursor.setCharFormat(format);
}

} // namespace

RichEdit::RichEdit(Container& parent, const Text& name, const Rect& r)
    : Unit(name, new QTextEdit(QtObjects::container(parent)), r)
{
    editOf(*this)->setAcceptRichText(true);
}

Text RichEdit::content() const { return writeRtf(rtfDocumentOf(*editOf(*this)->document())); }

bool RichEdit::setContent(const Text& content, Text* problem)
{
    QTextEdit* edit = editOf(*this);
    if (isRtf(content)) {
        const RtfReading reading = readRtf(content);
        showRtfDocument(*edit->document(), reading.document);
        edit->moveCursor(QTextCursor::Start);
        if (problem)
            *problem = reading.problem;
        // Damaged rich text is still shown, as far as it could be read, before false is returned.
        return reading.problem.empty();
    }
    const QString text = toQString(content);
    // Anything Qt does not take for HTML becomes plain text, so this branch never fails.
    if (Qt::mightBeRichText(text))
        edit->setHtml(text);
    else
        edit->setPlainText(text);
    return true;
}

Text RichEdit::plainText() const { return fromQString(editOf(*this)->toPlainText()); }

int RichEdit::selectionStart() const { return toBytes(*this, editOf(*this)->textCursor().selectionStart()); }

void RichEdit::setSelection(int start, int length)
{
    QTextCursor cursor = editOf(*this)->textCursor();
    // A negative length selects nothing, and both ends are clipped by toCharacters.
    const int from = toCharacters(*this, start), to = toCharacters(*this, start + std::max(0, length));
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editOf(*this)->setTextCursor(cursor);
    // A caret at the start shows the text from its top, margin included.
    if (from == 0)
        editOf(*this)->verticalScrollBar()->setValue(0);
}

int richFindText(const RichEdit& edit, const Text& sought, int from)
{
    if (sought.empty())
        return -1;
    // The start is passed shifted up by one and the result shifted back: from 0 searches from 1,
    // and a match reported at 5 becomes 4.
    const int found = findText(edit.plainText(), sought, std::max(0, from) + 1);
    return found < 0 ? -1 : found - 1;
}

void richDeleteSelection(RichEdit& edit)
{
    QTextCursor cursor = editOf(edit)->textCursor();
    if (!cursor.hasSelection())
        return;
    deleteKeepingFormat(cursor);
    editOf(edit)->setTextCursor(cursor);
}

void richReplaceAll(RichEdit& edit, const Text& sought, const Text& value)
{
    if (sought.empty())
        return;
    QTextEdit* view = editOf(edit);
    // One text of the document, searched on from where each match ended;
    // `shift` carries a match's place into the document as edited so far.
    const QString plain = view->toPlainText(), marker = toQString(sought), inserted = toQString(value);
    QTextCursor cursor = view->textCursor();
    qsizetype shift = 0;
    bool replaced = false;
    cursor.beginEditBlock();
    // Matches are found in the unedited text, and the search resumes past each match, so no
    // inserted value is searched.
    for (qsizetype at = plain.indexOf(marker); at >= 0; at = plain.indexOf(marker, at + marker.size())) {
        const qsizetype start = at + shift;
        cursor.setPosition(static_cast<int>(start));
        cursor.setPosition(static_cast<int>(start + marker.size()), QTextCursor::KeepAnchor);
        deleteKeepingFormat(cursor);
        cursor.insertText(inserted);
        // With "ab" replaced by "xyz", the caret ends 3 past the start and the shift grows by 1,
        // so a match at 5 in the old text is edited at 6.
        shift += cursor.position() - (start + marker.size());
        replaced = true;
    }
    cursor.endEditBlock();
    // When nothing matched, the person's caret and selection are left as they were.
    if (replaced)
        view->setTextCursor(cursor);
}

void richPaste(RichEdit& edit) { richInsertText(edit, clipboardText()); }

void richInsertText(RichEdit& edit, const Text& text)
{
    QTextCursor cursor = editOf(edit)->textCursor();
    // The text takes the format of the place it goes into.
    cursor.insertText(toQString(text));
    editOf(edit)->setTextCursor(cursor);
}

int richLineCount(const RichEdit& edit) { return static_cast<int>(linesOf(edit).size()); }

Text richLineText(const RichEdit& edit, int index)
{
    const QStringList lines = linesOf(edit);
    // An index outside the lines gives an empty text rather than failing.
    return index < 0 || index >= lines.size() ? Text() : fromQString(lines[index]);
}
