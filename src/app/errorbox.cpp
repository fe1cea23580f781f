#include "errorbox.h"

#include "shorttext.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

ErrorBox::ErrorBox(QWidget *owner, QObject *parent) : QObject(parent), m_owner(owner) {}

QString ErrorBox::caption()
{
    return QStringLiteral("Ошибка расчета");
}

QString ErrorBox::countText(qsizetype count)
{
    return QStringLiteral("Ошибок расчета: %1").arg(count);
}

QWidget *ErrorBox::owner() const
{
    return m_owner ? m_owner.data() : QApplication::activeWindow();
}

void ErrorBox::showFailures(const QList<CalculationError> &errors)
{
    if (errors.isEmpty())
        return;
    QStringList lines;
    lines.reserve(errors.size());
    for (CalculationError error : errors) {
        // A room is named by its beginning where its name is long: the number before it says
        // which room it is.
        error.roomName = ShortText::cut(error.roomName);
        // Engine messages may break lines with CR LF; one failure stays one line here.
        QString line = error.text();
        line.replace(QLatin1String("\r\n"), QLatin1String(" "));
        lines.append(line);
    }

    QDialog box(owner());
    box.setObjectName(QStringLiteral("calculationFailures"));
    box.setWindowTitle(caption());
    box.setModal(true);

    auto *icon = new QLabel(&box);
    const int iconSize = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    icon->setPixmap(box.style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, &box).pixmap(iconSize));
    auto *count = new QLabel(countText(errors.size()), &box);
    count->setObjectName(QStringLiteral("count"));

    // A long failure wraps within the width of the box; a long list scrolls instead of growing
    // off the screen.
    auto *list = new QPlainTextEdit(lines.join(u'\n'), &box);
    list->setObjectName(QStringLiteral("failures"));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    const QFontMetrics metrics(list->font());
    const int visibleLines = int(std::clamp<qsizetype>(2 * lines.size(), 2, 14));
    const int frame = 2 * list->frameWidth() + 2 * int(list->document()->documentMargin());
    list->setMinimumSize(metrics.averageCharWidth() * 90 + frame,
                         visibleLines * metrics.lineSpacing() + frame);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);

    auto *head = new QHBoxLayout;
    head->addWidget(icon, 0, Qt::AlignTop);
    head->addWidget(count, 1);
    auto *layout = new QVBoxLayout(&box);
    layout->addLayout(head);
    layout->addWidget(list, 1);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    box.exec();
}
