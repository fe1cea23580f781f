#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>

// Checks shared by the tests of the tab views, which are laid out in fixed pixels: every text must
// be readable whole at the program's font, and nothing may cover anything else.

namespace viewchecks {

inline QString nameOf(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return QStringLiteral("label \"%1\"").arg(label->text());
    if (const auto *box = qobject_cast<const QGroupBox *>(widget))
        return QStringLiteral("group \"%1\"").arg(box->title());
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return QStringLiteral("%1 \"%2\"")
            .arg(QString::fromLatin1(widget->metaObject()->className()), button->text());
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->accessibleName());
}

// The room a label's text takes, its line boxes whole, in the label's coordinates.
inline bool isRichText(const QLabel *label)
{
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

inline QRect textRect(const QLabel *label)
{
    const QFontMetrics metrics = label->fontMetrics();
    const QRect contents = label->contentsRect();
    // Markup takes the room its layout takes, not the room of its source text.
    if (isRichText(label)) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        if (label->wordWrap())
            document.setTextWidth(contents.width());
        document.setHtml(label->text());
        return QRect(contents.topLeft(), document.size().toSize());
    }
    const QRect layout = label->wordWrap()
                             ? metrics.boundingRect(QRect(0, 0, contents.width(), 100000),
                                                    Qt::AlignLeft | Qt::TextWordWrap, label->text())
                             : metrics.boundingRect(QRect(0, 0, 100000, 100000), 0, label->text());
    return QRect(contents.topLeft(), layout.size());
}

// The part of a widget that shows something, in its parent's coordinates: a label's text with
// its line boxes whole, any other widget whole.
inline QRect shapeOf(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return textRect(label).translated(label->pos());
    return widget->geometry();
}

// Where `text` laid out in `layout` (its first line's top at layout.top()) puts ink: the font's
// line box without the blank above the tallest glyph and below the deepest one.
inline QRect textInk(const QFontMetrics &metrics, const QRect &layout, const QString &text)
{
    const QRect glyphs = metrics.tightBoundingRect(text); // about the baseline
    return layout.adjusted(0, metrics.ascent() + glyphs.top(), 0, glyphs.bottom() + 1 - metrics.descent());
}

// Where a widget puts ink, in its parent's coordinates: a label only where its glyphs reach, any
// other widget whole.
inline QRect inkOf(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return textInk(label->fontMetrics(), textRect(label), label->text()).translated(label->pos());
    return widget->geometry();
}

// Where a group box's caption is drawn, in the box's coordinates, as its style says.
inline QRect captionRect(const QGroupBox *group)
{
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
}

// What `widget` itself cuts off of its texts, or of itself by reaching out of its parent; one
// finding per text.
inline QStringList clippedText(const QWidget *widget)
{
    QStringList found;
    const auto complain = [&found, widget](const QString &what) {
        found.append(nameOf(widget) + QLatin1String(": ") + what);
    };
    const QFontMetrics metrics = widget->fontMetrics();
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        const QRect contents = label->contentsRect();
        const QRect needed = textRect(label);
        if (!contents.contains(needed) ||
            (!label->wordWrap() && !isRichText(label) &&
             metrics.horizontalAdvance(label->text()) > contents.width()))
            complain(QStringLiteral("text needs %1 x %2, has %3 x %4")
                         .arg(needed.width())
                         .arg(needed.height())
                         .arg(contents.width())
                         .arg(contents.height()));
    } else if (const auto *group = qobject_cast<const QGroupBox *>(widget)) {
        const QRect title = captionRect(group);
        if (metrics.horizontalAdvance(group->title()) > title.width() || title.right() >= group->width())
            complain(QStringLiteral("caption wider than the box"));
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        // A check box needs room for its box as well as its caption.
        const auto *check = qobject_cast<const QCheckBox *>(button);
        const QSize hint = check ? check->sizeHint() : QSize();
        if (!button->text().isEmpty() && (metrics.horizontalAdvance(button->text()) + 8 > button->width() ||
                                          metrics.height() > button->height() ||
                                          hint.width() > button->width() || hint.height() > button->height()))
            complain(
                QStringLiteral("caption does not fit %1 x %2").arg(button->width()).arg(button->height()));
    } else if (const auto *header = qobject_cast<const QHeaderView *>(widget)) {
        const QAbstractItemModel *model = header->model();
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int section = 0; model && section < header->count(); ++section) {
            const QString caption = model->headerData(section, header->orientation()).toString();
            if (metrics.horizontalAdvance(caption) + 2 * margin > header->sectionSize(section))
                complain(QStringLiteral("caption \"%1\" wider than its column").arg(caption));
        }
    } else if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        if (qobject_cast<const QComboBox *>(edit->parentWidget()))
            return found;
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const QRect contents = edit->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                                   .marginsRemoved(edit->textMargins());
        const int horizontalMargin = 2; // what a line edit keeps clear inside its contents
        const int room = std::min(contents.width() - 2 * horizontalMargin, edit->width() - 6);
        if (metrics.horizontalAdvance(edit->text()) > room)
            complain(QStringLiteral("text \"%1\" wider than %2").arg(edit->text()).arg(room));
        if (metrics.height() > contents.height())
            complain(QStringLiteral("text higher than %1").arg(contents.height()));
    } else if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.rect = combo->rect();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        // An entry wider than the closed list must show whole in the open one, and on hover once
        // picked.
        const int scrollBar = combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo);
        const bool toldWhole = combo->toolTip() == combo->currentText();
        for (int i = 0; i < combo->count(); ++i) {
            const int width = metrics.horizontalAdvance(combo->itemText(i));
            if (width > field.width() && !(toldWhole && combo->view()->minimumWidth() >= width + scrollBar))
                complain(
                    QStringLiteral("entry \"%1\" wider than %2").arg(combo->itemText(i)).arg(field.width()));
        }
        // The shown entry also keeps clear of the arrow.
        if (metrics.horizontalAdvance(combo->currentText()) + scrollBar + 8 > combo->width())
            complain(QStringLiteral("shown entry \"%1\" wider than the list").arg(combo->currentText()));
        if (metrics.height() > field.height())
            complain(QStringLiteral("text higher than %1").arg(field.height()));
    }
    return found;
}

// Every text under `root` that does not fit where it is drawn (labels, wrapped or not, captions of
// buttons, check boxes and group boxes, table headers, line edits, every entry of the drop-down
// lists), and every widget reaching out of its parent: the labels anywhere, any widget placed
// on the page or in a group box. Hidden widgets are skipped.
inline QStringList clippedTexts(const QWidget *root)
{
    QStringList found;
    for (const QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(root) || widget->isWindow())
            continue;
        found += clippedText(widget);
        const QWidget *parent = widget->parentWidget();
        const bool placed =
            parent == root || qobject_cast<const QGroupBox *>(parent) || qobject_cast<const QLabel *>(widget);
        if (placed && !parent->rect().contains(widget->geometry()))
            found.append(nameOf(widget) + QLatin1String(": reaches out of ") + nameOf(parent));
    }
    return found;
}

// An overlap the given geometry has and that is let pass: between the widgets `nameOf` calls
// `first` and `second` (in either order), no more than `rows` pixel rows high.
struct AcceptedOverlap
{
    QString first;
    QString second;
    int rows = 1;
};

// Sibling widgets under `root` (on the page and in each group box) that cover each other, a label
// with its text's line boxes; and, inside a group box, anything that stands on the frame line or
// the caption.
inline QStringList overlappingWidgets(const QWidget *root, const QList<AcceptedOverlap> &accepted = {})
{
    QStringList found;
    const auto visibleChildren = [root](const QWidget *parent) {
        QList<const QWidget *> children;
        for (const QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisibleTo(root) && !child->isWindow())
                children.append(child);
        }
        return children;
    };
    const QList<QGroupBox *> groups = root->findChildren<QGroupBox *>();

    // The box is drawn on its own: under every child all it drew must be (nearly) the page's
    // white, and no child's ink may touch the caption's.
    for (QGroupBox *group : groups) {
        if (!group->isVisibleTo(root))
            continue;
        QImage drawn(group->size(), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        group->render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
        const QRect captionInk = textInk(group->fontMetrics(), captionRect(group), group->title());
        for (const QWidget *child : visibleChildren(group)) {
            const QRect shape = shapeOf(child);
            const QRect under = shape.intersected(drawn.rect());
            bool marked = under != shape || inkOf(child).intersects(captionInk);
            for (int y = under.top(); y <= under.bottom() && !marked; ++y) {
                for (int x = under.left(); x <= under.right() && !marked; ++x) {
                    const QColor pixel = drawn.pixelColor(x, y);
                    marked = std::min({pixel.red(), pixel.green(), pixel.blue()}) < 240;
                }
            }
            if (marked)
                found.append(nameOf(child) + QLatin1String(" covers the frame or caption of ") +
                             nameOf(group));
        }
    }

    QList<const QWidget *> parents{root};
    for (const QGroupBox *group : groups)
        parents.append(group);
    for (const QWidget *parent : parents) {
        const QList<const QWidget *> children = visibleChildren(parent);
        for (qsizetype i = 0; i < children.size(); ++i) {
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                const QRect common = shapeOf(children.at(i)).intersected(shapeOf(children.at(j)));
                if (common.isEmpty())
                    continue;
                const QString first = nameOf(children.at(i));
                const QString second = nameOf(children.at(j));
                const bool letPass =
                    std::any_of(accepted.begin(), accepted.end(), [&](const AcceptedOverlap &known) {
                        return ((known.first == first && known.second == second) ||
                                (known.first == second && known.second == first)) &&
                               common.height() <= known.rows;
                    });
                if (!letPass)
                    found.append(first + QLatin1String(" covers ") + second);
            }
        }
    }
    return found;
}

// Whether a drawn colour is the light blue of the selection lists, allowing for the shading the
// style draws it with.
inline bool looksLightBlue(const QColor &drawn)
{
    const QColor blue(166, 202, 240);
    return qAbs(drawn.hslHue() - blue.hslHue()) <= 8 && drawn.hslSaturation() >= 100 &&
           drawn.lightness() >= 150;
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
