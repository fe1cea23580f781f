#pragma once

#include "app/fixedlayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTest>

// Checks shared by the tests of the tab views, which are laid out in fixed pixels: every text must
// be readable whole at the program's font, and nothing may cover anything else.

namespace viewchecks {

inline QString nameOf(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return QStringLiteral("label \"%1\"").arg(label->text());
    if (const auto *box = qobject_cast<const QGroupBox *>(widget))
        return QStringLiteral("group \"%1\"").arg(box->title());
    if (const auto *check = qobject_cast<const QCheckBox *>(widget))
        return QStringLiteral("check box \"%1\"").arg(check->text());
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->accessibleName());
}

// Where `text` laid out in `layout` (its first line's top at layout.top()) puts ink: the font's
// line box without the blank above the tallest glyph and below the deepest one.
inline QRect textInk(const QFontMetrics &metrics, const QRect &layout, const QString &text)
{
    const QRect glyphs = metrics.tightBoundingRect(text); // about the baseline
    return layout.adjusted(0, metrics.ascent() + glyphs.top(), 0, glyphs.bottom() + 1 - metrics.descent());
}

// The part of a widget that shows something: a label's text, any other widget whole.
inline QRect inkRect(const QWidget *widget)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    if (!label)
        return widget->geometry();
    const QFontMetrics metrics = label->fontMetrics();
    const QRect contents = label->contentsRect();
    const QRect layout = label->wordWrap()
                             ? metrics.boundingRect(QRect(0, 0, contents.width(), 100000),
                                                    Qt::AlignLeft | Qt::TextWordWrap, label->text())
                             : QRect(0, 0, metrics.horizontalAdvance(label->text()), metrics.height());
    return textInk(metrics, layout, label->text()).translated(label->pos() + contents.topLeft());
}

// The room a label's text takes, line boxes whole.
inline QRect textRect(const QLabel *label)
{
    const QFontMetrics metrics = label->fontMetrics();
    const QRect contents = label->contentsRect();
    const QRect layout = label->wordWrap()
                             ? metrics.boundingRect(QRect(0, 0, contents.width(), 100000),
                                                    Qt::AlignLeft | Qt::TextWordWrap, label->text())
                             : QRect(0, 0, metrics.horizontalAdvance(label->text()), metrics.height());
    return layout.translated(contents.topLeft());
}

// Texts cut off by their widget's edges.
inline QStringList clippedTexts(const QWidget *widget)
{
    QStringList problems;
    const auto complain = [&](const QString &what) {
        problems.append(nameOf(widget) + QLatin1String(": ") + what);
    };
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        const QRect needed = textRect(label);
        const QRect contents = label->contentsRect();
        if (!label->wordWrap() && label->fontMetrics().horizontalAdvance(label->text()) > contents.width())
            complain(QStringLiteral("text %1 wide in %2").arg(needed.width()).arg(contents.width()));
        if (!contents.contains(needed))
            complain(QStringLiteral("text needs %1x%2, has %3x%4")
                         .arg(needed.width())
                         .arg(needed.height())
                         .arg(contents.width())
                         .arg(contents.height()));
    } else if (const auto *check = qobject_cast<const QCheckBox *>(widget)) {
        const QSize needed = check->sizeHint();
        if (needed.width() > check->width() || needed.height() > check->height())
            complain(QStringLiteral("needs %1x%2").arg(needed.width()).arg(needed.height()));
    } else if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.rect = combo->rect();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) > field.width())
                complain(
                    QStringLiteral("item \"%1\" wider than %2").arg(combo->itemText(i)).arg(field.width()));
        }
        if (combo->fontMetrics().height() > field.height())
            complain(QStringLiteral("text higher than %1").arg(field.height()));
    } else if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const QRect contents = edit->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                                   .marginsRemoved(edit->textMargins());
        const int horizontalMargin = 2; // what a line edit keeps clear inside its contents
        const int room = contents.width() - 2 * horizontalMargin;
        if (edit->fontMetrics().horizontalAdvance(edit->text()) > room)
            complain(QStringLiteral("text \"%1\" wider than %2").arg(edit->text()).arg(room));
        if (edit->fontMetrics().height() > contents.height())
            complain(QStringLiteral("text higher than %1").arg(contents.height()));
    } else if (const auto *group = qobject_cast<const CaptionedGroupBox *>(widget)) {
        if (group->captionRect().right() >= group->width())
            complain(QStringLiteral("caption wider than the box"));
    }
    return problems;
}

// Walks a page and the group boxes on it: texts cut off, widgets reaching out of their parent, and
// siblings (or a group's caption and its content) covering each other.
inline QStringList layoutProblems(const QWidget *container)
{
    QStringList problems;
    QList<QPair<QRect, const QWidget *>> placed;
    if (const auto *group = qobject_cast<const CaptionedGroupBox *>(container))
        placed.append({textInk(group->fontMetrics(), group->captionRect(), group->title()), container});
    for (const QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || child->isHidden())
            continue;
        problems += clippedTexts(child);
        if (!container->rect().contains(child->geometry()))
            problems.append(nameOf(child) + QLatin1String(": reaches out of ") + nameOf(container));
        const QRect ink = inkRect(child);
        for (const auto &[other, owner] : std::as_const(placed)) {
            if (ink.intersects(other))
                problems.append(nameOf(child) + QLatin1String(" covers ") +
                                (owner == container ? QStringLiteral("the caption of ") : QString()) +
                                nameOf(owner));
        }
        placed.append({ink, child});
        if (qobject_cast<const CaptionedGroupBox *>(child))
            problems += layoutProblems(child);
    }
    return problems;
}

// Whether a drawn colour is the light blue of the selection lists, allowing for the shading the
// style draws it with.
inline bool looksLightBlue(const QColor &drawn)
{
    const QColor blue(166, 202, 240);
    return qAbs(drawn.hslHue() - blue.hslHue()) <= 8 && drawn.hslSaturation() >= 100 &&
           drawn.lightness() >= 150;
}

// Types `text` key by key, Cyrillic included (QTest::keyClicks knows Latin-1 only).
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The caption with `text` anywhere on `root`, or none.
inline QLabel *findLabel(const QWidget *root, const QString &text)
{
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

// Keeps a picture of a view for the documentation when HEATFUEL_SCREENSHOT_DIR names a folder.
inline void saveScreenshot(const QPixmap &picture, const QString &fileName)
{
    const QString folder = qEnvironmentVariable("HEATFUEL_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        picture.save(QDir(folder).filePath(fileName));
}

} // namespace viewchecks
