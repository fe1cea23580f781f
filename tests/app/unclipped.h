/*
 * Finds layout faults in a widget tree built with fixed geometry, returning each one as a readable
 * line in a QStringList that is empty when nothing is found. clippedTexts walks every descendant
 * of root and compares the room each text needs, measured with the widget's own font metrics,
 * against the room the widget gives it. overlappingWidgets renders each group box alone to spot
 * children standing on its frame or caption, then compares the rectangles of sibling widgets pair
 * by pair. Both read only the geometry the widgets hold when called, so root must already be laid
 * out and sized.
 */
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include <algorithm>

// Every text under `root` that does not fit where it is drawn: labels (wrapped or not), button
// captions, group-box titles, table headers, line edits and the shown entry of drop-down lists.
// Each finding names the widget and its text. Hidden widgets are skipped.
inline QStringList clippedTexts(QWidget *root)
{
    QStringList found;
    // Each finding reads as class name, quoted text and reason, e.g. QLabel "Total": needs 80 x
    // 16, has 60 x 16.
    const auto report = [&found](const QWidget *widget, const QString &text, const QString &why) {
        found.append(QStringLiteral("%1 \"%2\": %3")
                         .arg(QString::fromLatin1(widget->metaObject()->className()), text, why));
    };
    // True only when a child's geometry, in parent coordinates, is not wholly inside the parent's
    // rect; windows and parentless widgets never count.
    const auto outsideParent = [](const QWidget *widget) {
        const QWidget *parent = widget->parentWidget();
        return parent && !widget->isWindow() && !parent->rect().contains(widget->geometry());
    };

    for (QWidget *widget : root->findChildren<QWidget *>()) {
        // isVisibleTo(root) also skips widgets hidden through an ancestor below root, and it works
        // before root itself is shown.
        if (!widget->isVisibleTo(root))
            continue;
        const QFontMetrics metrics = widget->fontMetrics();
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (label->text().isEmpty())
                continue;
            const QRect room = label->contentsRect();
            // A wrapped label is measured at its own width, so overflow mostly shows as extra
            // height; an unwrapped one gets a huge box so its single line's natural width comes
            // out.
            const QRect needed =
                label->wordWrap()
                    ? metrics.boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, label->text())
                    : metrics.boundingRect(QRect(0, 0, 10000, 10000), 0, label->text());
            // E.g. text needing 120 x 16 in a 100 x 20 contents rect is reported because 120 >
            // 100.
            if (needed.width() > room.width() || needed.height() > room.height())
                report(label, label->text(),
                       QStringLiteral("needs %1 x %2, has %3 x %4")
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(room.width())
                           .arg(room.height()));
            if (outsideParent(label))
                report(label, label->text(), QStringLiteral("reaches outside its parent"));
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            // The label rect is asked for with the same sub-controls the style draws, so it
            // matches where the caption is painted.
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect title =
                group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
            // right() of an in-bounds rect is at most width - 1, so a title rect reaching the
            // box's edge is reported even when its width is enough.
            if (metrics.horizontalAdvance(group->title()) > title.width() || title.right() >= group->width())
                report(group, group->title(), QStringLiteral("title wider than the box"));
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            // The caption's advance plus 8 must fit, e.g. a 50-pixel caption needs a button at
            // least 58 wide.
            if (!button->text().isEmpty() && metrics.horizontalAdvance(button->text()) + 8 > button->width())
                report(button, button->text(), QStringLiteral("caption wider than the button"));
            if (!button->text().isEmpty() && metrics.height() > button->height())
                report(button, button->text(), QStringLiteral("caption taller than the button"));
        } else if (auto *header = qobject_cast<QHeaderView *>(widget)) {
            const QAbstractItemModel *model = header->model();
            // A header without a model checks nothing; the margin counts once on each side of the
            // caption.
            for (int section = 0; model && section < header->count(); ++section) {
                const QString caption = model->headerData(section, header->orientation()).toString();
                const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                if (metrics.horizontalAdvance(caption) + 2 * margin > header->sectionSize(section))
                    report(header, caption, QStringLiteral("caption wider than its column"));
            }
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            // A combo box's own editor is left out here; the combo branch judges the shown entry
            // instead.
            if (qobject_cast<QComboBox *>(edit->parentWidget()))
                continue;
            if (metrics.horizontalAdvance(edit->text()) + 6 > edit->width())
                report(edit, edit->text(), QStringLiteral("text wider than the field"));
            if (metrics.height() > edit->height())
                report(edit, edit->text(), QStringLiteral("text taller than the field"));
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            // The room taken by the arrow is counted as the style's scroll-bar extent.
            const int arrow = combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo);
            if (metrics.horizontalAdvance(combo->currentText()) + arrow + 8 > combo->width())
                report(combo, combo->currentText(), QStringLiteral("entry wider than the list"));
        }
    }
    return found;
}

// Pairs of sibling widgets under `root` whose rectangles overlap; a label counts only with the
// rectangle its text takes.
inline QStringList overlappingWidgets(QWidget *root)
{
    // A label counts only with its text's bounding box placed at its contents' top-left, in parent
    // coordinates; an unwrapped label's box can be wider than the label.
    const auto shape = [](const QWidget *widget) {
        if (auto *label = qobject_cast<const QLabel *>(widget)) {
            const QRect room = label->contentsRect();
            const QRect text = label->fontMetrics().boundingRect(
                QRect(0, 0, room.width(), 10000), label->wordWrap() ? Qt::TextWordWrap : 0, label->text());
            return QRect(label->pos() + room.topLeft(), text.size());
        }
        return widget->geometry();
    };
    const auto name = [](const QWidget *widget) {
        if (auto *label = qobject_cast<const QLabel *>(widget))
            return label->text();
        if (auto *button = qobject_cast<const QAbstractButton *>(widget))
            return button->text();
        if (auto *group = qobject_cast<const QGroupBox *>(widget))
            return group->title();
        return widget->accessibleName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                  : widget->accessibleName();
    };
    QStringList found;
    // Inside a group box, nothing stands on the frame line or the caption: the box is drawn on its
    // own, and under every child all it drew must be (nearly) the page's white.
    for (QGroupBox *group : root->findChildren<QGroupBox *>()) {
        if (!group->isVisibleTo(root))
            continue;
        // With no render flags, neither children nor the window background are drawn, so anything
        // that is not white is the box's own frame or caption.
        QImage drawn(group->size(), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        group->render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
        for (QWidget *child : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisibleTo(root))
                continue;
            // A child reaching past the box is clipped here and then reported through under !=
            // shape.
            const QRect under = shape(child).intersected(drawn.rect());
            bool marked = false;
            for (int y = under.top(); y <= under.bottom() && !marked; ++y) {
                for (int x = under.left(); x <= under.right() && !marked; ++x) {
                    const QColor pixel = drawn.pixelColor(x, y);
                    // A pixel counts as drawn once any channel falls below 240.
                    marked = std::min({pixel.red(), pixel.green(), pixel.blue()}) < 240;
                }
            }
            if (marked || under != shape(child))
                found.append(name(child) + QStringLiteral(" / the frame or caption of ") + group->title());
        }
    }
    // Pairs are compared only among the direct children of root and of each group box; siblings
    // inside any other container are not compared.
    QList<QWidget *> parents{root};
    for (QGroupBox *group : root->findChildren<QGroupBox *>())
        parents.append(group);
    for (QWidget *parent : parents) {
        QList<QWidget *> children;
        for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisibleTo(root) && !child->isWindow())
                children.append(child);
        }
        for (qsizetype i = 0; i < children.size(); ++i) {
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                // Each unordered pair is tested once, since j starts after i.
                if (shape(children.at(i)).intersects(shape(children.at(j))))
                    found.append(name(children.at(i)) + QStringLiteral(" / ") + name(children.at(j)));
            }
        }
    }
    return found;
}
