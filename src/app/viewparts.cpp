/*
 * Builds the widgets the tab pages are made from: captions, group boxes, buttons, fields bound to
 * their models, drop-downs and rows of buttons, plus helpers that change tables and keys
 * afterwards. Each factory creates its widget under the given parent, sets its geometry and
 * returns it; the bind functions link fields to their models. ColumnStretch and EnterFilter are
 * QObjects parented to the widget they watch, so each lives as long as that widget and acts
 * through an event filter on it.
 */
#include "viewparts.h"

#include <QKeyEvent>

#include "binders.h"
#include "classicstyle.h"
#include "numericlineedit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace ViewParts {

namespace {

QLabel *newLabel(QWidget *parent, const QString &text)
{
    auto *caption = new QLabel(text, parent);
    // With plain text, a caption that contains '<' is never read as rich text.
    caption->setTextFormat(Qt::PlainText);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    caption->setMargin(0);
    return caption;
}

// Widens the columns of a table with the table, each by its share.
class ColumnStretch : public QObject
{
public:
    ColumnStretch(QTableView *view, const QList<int> &widths, int madeWidth)
        : QObject(view), m_view(view), m_widths(widths), m_madeWidth(madeWidth)
    {
        view->installEventFilter(this);
        // The first call applies the widths at once, before any resize arrives.
        place();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The event is still passed on, so the view handles its own resize as usual.
        if (watched == m_view && event->type() == QEvent::Resize)
            place();
        return QObject::eventFilter(watched, event);
    }

private:
    void place() const
    {
        qint64 total = 0;
        for (int width : m_widths)
            total += width;
        // Each column gets a share of the extra width in proportion to its own width. Widths 100,
        // 200, 100 built for 400 in a 600-wide view become 150, 300, 150. Rounding down per column
        // can leave a pixel or two unused.
        const int extra = std::max(0, m_view->width() - m_madeWidth);
        for (int column = 0; column < m_widths.size(); ++column) {
            const int width = m_widths.at(column);
            m_view->setColumnWidth(column, width + int(total > 0 ? extra * qint64(width) / total : 0));
        }
    }

    QTableView *m_view;
    QList<int> m_widths;
    int m_madeWidth;
};

} // namespace

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons, int spacing, const QMargins &margins)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(spacing);
    row->setContentsMargins(margins);
    for (QPushButton *push : buttons) {
        // Each button keeps the width it was built with as its minimum and its height as fixed;
        // the equal stretch shares the spare width evenly.
        push->setMinimumWidth(push->width());
        push->setFixedHeight(push->height());
        row->addWidget(push, 1);
    }
    return row;
}

void stretchColumns(QTableView *view, const QList<int> &widths, int madeWidth)
{
    // No pointer is returned; the helper is owned by the view and deleted with it.
    new ColumnStretch(view, widths, madeWidth);
}

void makePage(QWidget *page)
{
    QPalette colours = page->palette();
    colours.setColor(QPalette::Window, Qt::white);
    // Disabled fields get a light grey background with dark grey text, so their contents stay
    // readable.
    colours.setColor(QPalette::Disabled, QPalette::Base, QColor(240, 240, 240));
    colours.setColor(QPalette::Disabled, QPalette::Text, QColor(109, 109, 109));
    page->setPalette(colours);
    page->setAutoFillBackground(true);
    page->resize(pageSize);
}

QGroupBox *group(QWidget *parent, const QString &title, const QRect &rect)
{
    auto *box = new QGroupBox(title, parent);
    box->setGeometry(rect);
    box->setFlat(false);
    box->setStyle(ClassicStyle::forGroupBoxes());
    return box;
}

QLabel *label(QWidget *parent, const QString &text, const QPoint &topLeft)
{
    QLabel *caption = newLabel(parent, text);
    caption->move(topLeft);
    caption->resize(caption->sizeHint());
    return caption;
}

QLabel *label(QWidget *parent, const QString &text, const QRect &rect)
{
    QLabel *caption = newLabel(parent, text);
    const QSize needed = caption->sizeHint();
    // The label only grows, never shrinks below `rect`: a caption that needs 140 pixels in a
    // 100-pixel rectangle becomes 140 wide.
    caption->setGeometry(rect.x(), rect.y(), std::max(rect.width(), needed.width()),
                         std::max(rect.height(), needed.height()));
    return caption;
}

QLabel *wrappedLabel(QWidget *parent, const QString &text, const QRect &rect, int maxWidth)
{
    QLabel *caption = newLabel(parent, text);
    caption->setWordWrap(true);
    const QFontMetrics metrics = caption->fontMetrics();
    const auto lines = [&metrics, &text](int width) {
        return metrics.boundingRect(QRect(0, 0, width, 10000), Qt::AlignLeft | Qt::TextWordWrap, text).size();
    };
    QRect box = rect;
    // Widening goes one pixel at a time, until the wrapped text fits the height or the width
    // reaches maxWidth. With maxWidth 0, or a rectangle already that wide, nothing widens.
    while (lines(box.width()).height() > box.height() && box.width() < maxWidth)
        box.setWidth(box.width() + 1);
    const QSize needed = lines(box.width());
    // The box then grows to whatever is still needed: more height for extra lines, or more width
    // for a single word too long to wrap.
    box.setSize(box.size().expandedTo(needed));
    caption->setGeometry(box);
    return caption;
}

QPushButton *button(QWidget *parent, const QString &text, const QRect &rect)
{
    auto *push = new QPushButton(text, parent);
    push->setGeometry(rect);
    // Enter presses the focused button as Space does. A page is no dialog, so no button is the
    // default one and Enter in a field presses none.
    push->setAutoDefault(true);
    push->setDefault(false);
    return push;
}

QLineEdit *textEdit(TextField *field, QWidget *parent, const QRect &rect, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setGeometry(rect);
    edit->setAccessibleName(name);
    bindTextField(field, edit);
    return edit;
}

NumericLineEdit *numericEdit(NumericField *field, QWidget *parent, const QRect &rect, const QString &name)
{
    auto *edit = new NumericLineEdit(field, parent);
    edit->setGeometry(rect);
    edit->setAccessibleName(name);
    return edit;
}

QComboBox *selectionList(SelectionList *list, QWidget *parent, const QRect &rect, const QString &name)
{
    auto *combo = new QComboBox(parent);
    combo->setGeometry(rect);
    combo->setAccessibleName(name);
    bindSelectionList(list, combo);
    // The list may be narrower than its longest entry: the open list is as wide as needed, and
    // the closed one tells its whole text on hover.
    auto fit = [combo] {
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i)
            widest = std::max(widest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
        const int scrollBar = combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo);
        // The open list gets the widest item's text width plus a scroll bar and 16 pixels of
        // padding.
        combo->view()->setMinimumWidth(widest + scrollBar + 16);
        combo->setToolTip(combo->currentText());
    };
    fit();
    // The tooltip follows each change of the current item; the list's width is recomputed too.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, fit);
    return combo;
}

void tabOrder(std::initializer_list<QWidget *> widgets)
{
    QWidget *previous = nullptr;
    // Neighbours are linked in pairs: a, b, c sets a→b and b→c. An empty or one-widget list
    // changes nothing.
    for (QWidget *widget : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

} // namespace ViewParts

namespace {

class EnterFilter : public QObject
{
public:
    EnterFilter(std::function<void()> action, QObject *parent) : QObject(parent), m_action(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Auto-repeat is ignored, so holding the key down runs the action once. Returning true
            // stops the field from also handling the key.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
                m_action();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

} // namespace

void ViewParts::onEnter(std::initializer_list<QWidget *> fields, const std::function<void()> &action)
{
    for (QWidget *field : fields)
        field->installEventFilter(new EnterFilter(action, field));
}
