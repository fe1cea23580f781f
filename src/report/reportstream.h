#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstring>
#include <functional>
#include <memory>

// A text of the program's own (the template's pieces, the fixed parts of a block line), encoded
// to code page 1251 once, when it is made, and then copied as bytes into every report.
class FixedText
{
public:
    explicit FixedText(QString text);

    const QString &text() const { return m_text; }
    QByteArrayView bytes() const { return m_bytes; }

private:
    friend class ReportStream;
    QString m_text;
    QByteArray m_bytes;
    bool m_startsWithLf = false;  // its first byte pair merges with a CR just before it
    bool m_endsWithCr = false;    // an LF just after it belongs to its last line break
    bool m_endsWithBreak = false; // its bytes end in CR LF
};

// The report's bytes as they are made: code page 1251, every character the code page lacks as an
// HTML numeric character reference, every line break (CR LF, lone CR, lone LF) as CR LF and the
// last line ended by CR LF. The bytes gather in a fixed buffer that goes to `flush` whenever it is
// full, so a report of any size takes no more memory than the buffer.
class ReportStream
{
public:
    // Takes the next block of bytes; false stops the stream (a write failed).
    using Flush = std::function<bool(QByteArrayView)>;

    explicit ReportStream(Flush flush);
    ~ReportStream();
    ReportStream(const ReportStream &) = delete;
    ReportStream &operator=(const ReportStream &) = delete;

    void append(const FixedText &text)
    {
        // The usual piece: it fits, and no CR before it waits for its LF.
        const qsizetype size = text.m_bytes.size();
        if (!m_pendingCr && size > 0 && size <= capacity - m_used) {
            std::memcpy(m_buffer.get() + m_used, text.m_bytes.constData(), std::size_t(size));
            m_used += size;
            m_any = true;
            m_afterBreak = text.m_endsWithBreak;
            m_pendingCr = text.m_endsWithCr;
            return;
        }
        appendPiece(text);
    }
    // The program's own text, encoded as it stands.
    void appendPlain(QStringView text);
    // A text the user typed (or a value shown in a field): it can neither change the markup nor
    // how the text around it reads; see userText() in reporttext.h.
    void appendUser(QStringView text);
    // Bytes already in the code page that hold no line break, such as a figure made on its digits
    // (ReportNumber::toBytes): copied as they are.
    void appendEncoded(QByteArrayView bytes)
    {
        if (bytes.isEmpty())
            return;
        if (bytes.size() <= capacity - m_used) {
            std::memcpy(m_buffer.get() + m_used, bytes.data(), std::size_t(bytes.size()));
            m_used += bytes.size();
        } else {
            putBytes(bytes.data(), bytes.size());
        }
        m_pendingCr = false;
        m_any = true;
        m_afterBreak = false;
    }

    // Ends the last line and hands over the last block; false when a flush failed.
    bool finish();
    bool failed() const { return m_failed; }

    // All of a text in one array, as a stream would give it.
    static QByteArray encode(QStringView text);

private:
    void put(char byte)
    {
        if (m_used == capacity)
            flushBuffer();
        m_buffer[m_used++] = byte;
    }
    void putBytes(const char *data, qsizetype size);
    void appendPiece(const FixedText &text);
    // The leading characters of a user text that go into the code page one byte each and need
    // no care (ASCII but markup and controls, А..я), put in one go; returns how many.
    qsizetype putSimple(QStringView text);
    void putBreak();
    void putCharacter(char32_t c);
    void putReference(char32_t c);
    void flushBuffer();

    static constexpr qsizetype capacity = 64 * 1024;
    Flush m_flush;
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_used = 0;
    bool m_failed = false;
    bool m_any = false;        // anything written at all
    bool m_afterBreak = false; // the last thing written was a line break
    bool m_pendingCr = false;  // the last character was a CR, so an LF now is part of its break
};
