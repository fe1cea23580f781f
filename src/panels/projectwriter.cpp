/*
 * Serializes a Project into a JSON document, built by hand as bytes, and saves it. write() puts
 * out the format name and version, then one member per section from sections(). appendSection
 * writes a plain section as an object of its fields, read live from their controls, and a list
 * section as an array with one object per table row. appendQuoted escapes every string value.
 * save() writes through QSaveFile, so the target is replaced only when commit() succeeds.
 */
#include "projectdocument.h"

#include "calc/systemreason.h"
#include "panels/fields.h"
#include "panels/gasequipmentpanel.h"
#include "panels/project.h"
#include "panels/projectfields.h"
#include "panels/projectmessages.h"
#include "panels/projectwriter.h"
#include "panels/roomlistpanel.h"
#include "panels/texttable.h"

#include <QSaveFile>

#include <cerrno>

using namespace ProjectFields;

namespace ProjectWriter {

void appendQuoted(QByteArray &out, QStringView text)
{
    out += '"';
    // Text is copied in runs of unescaped characters, one UTF-8 conversion per run. Surrogates are
    // never escaped, so a surrogate pair always falls inside one run and converts whole. Example:
    // for a"b the loop flushes "a", adds \", sets plain to 2, and the final flush adds "b".
    qsizetype plain = 0; // start of the run of characters that need no escape
    const auto flush = [&](qsizetype end) { out += text.sliced(plain, end - plain).toUtf8(); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // DEL and the C1 controls are written escaped too: JSON would take them raw, but a raw
        // control character has no place in a text file someone may open in an editor.
        if (u >= 0x20 && u != u'"' && u != u'\\' && (u < 0x7F || u > 0x9F))
            continue;
        flush(i);
        plain = i + 1;
        switch (u) {
        case u'"':
            out += "\\\"";
            break;
        case u'\\':
            out += "\\\\";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        default: {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[(u >> 4) & 0xf];
            out += hex[u & 0xf];
        }
        }
    }
    flush(text.size());
    out += '"';
}

} // namespace ProjectWriter

namespace {

using ProjectWriter::appendQuoted;

void appendSection(QByteArray &out, const Section &s, const Project &project)
{
    out += "  \"";
    out += s.key;
    out += "\": ";
    const auto appendField = [&out](const char *indent, const Field &field, const QString *cell,
                                    const Project &p) {
        out += indent;
        out += '"';
        out += field.key;
        out += "\": ";
        // List rows pass their table cell, which is always written as a quoted string whatever the
        // field's kind. A Switch cell is therefore written as text, not as true or false.
        if (cell) {
            appendQuoted(out, *cell);
            return;
        }
        // The casts rely on each field's kind matching the type of the control it returns.
        Control *control = field.control(p);
        switch (field.kind) {
        case Kind::Switch:
            out += static_cast<CheckBox *>(control)->isChecked() ? "true" : "false";
            break;
        case Kind::Choice:
            appendQuoted(out, static_cast<SelectionList *>(control)->currentText());
            break;
        case Kind::Text:
        // Number fields are written as the quoted text typed, not as JSON numbers, so what the
        // user typed is kept as it is.
        case Kind::Number:
            appendQuoted(out, static_cast<TextField *>(control)->text());
            break;
        }
    };
    if (!s.isList) {
        out += "{\n";
        for (std::size_t k = 0; k < s.fields.size(); ++k) {
            appendField("    ", s.fields[k], nullptr, project);
            // A comma follows every field but the last, so the object stays valid JSON.
            out += k + 1 < s.fields.size() ? ",\n" : "\n";
        }
        out += "  }";
        return;
    }
    // Any list section other than Rooms is read from the gas equipment table.
    const TextTable &table = s.id == Rooms ? *project.rooms()->table() : *project.gasEquipment()->table();
    // An empty table is written as [] on the member's own line.
    if (table.rowCount() == 0) {
        out += "[]";
        return;
    }
    out += "[\n";
    for (int row = 0; row < table.rowCount(); ++row) {
        out += "    {\n";
        const QStringList cells = table.row(row);
        for (std::size_t k = 0; k < s.fields.size(); ++k) {
            // QStringList::value gives an empty string when a row has fewer cells than the section
            // has fields. Cells beyond the fields are dropped.
            const QString cell = cells.value(qsizetype(k));
            appendField("      ", s.fields[k], &cell, project);
            out += k + 1 < s.fields.size() ? ",\n" : "\n";
        }
        out += row + 1 < table.rowCount() ? "    },\n" : "    }\n";
    }
    out += "  ]";
}

} // namespace

namespace ProjectDocument {

QByteArray write(const Project &project)
{
    QByteArray out;
    out += "{\n  \"format\": \"";
    out += formatName;
    out += "\",\n  \"version\": ";
    out += QByteArray::number(formatVersion);
    out += ",\n";
    // Sections are written in the order sections() gives them, each followed by a comma except the
    // last.
    const auto all = sections();
    for (std::size_t i = 0; i < all.size(); ++i) {
        appendSection(out, all[i], project);
        out += i + 1 < all.size() ? ",\n" : "\n";
    }
    out += "}\n";
    return out;
}

bool save(const QString &path, const Project &project, QString *russianReason)
{
    QSaveFile file(path);
    // errno is cleared first so that a value left from an earlier call is not reported. When the
    // failure sets no errno, the reason falls back to QSaveFile's own error text.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int error = errno;
        if (russianReason)
            *russianReason = error != 0 ? systemReason(error) : file.errorString();
        return false;
    }
    const QByteArray bytes = write(project);
    errno = 0;
    // A short write or a failed commit both fail the save. cancelWriting() drops the pending
    // write, so the file at path is left as it was.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const int error = errno;
        if (russianReason)
            *russianReason = error != 0 ? systemReason(error) : file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace ProjectDocument
