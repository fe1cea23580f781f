#include "textwindow.h"

#include "appinfo.h"
#include "pictures.h"
#include "screenfit.h"

#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShortcut>

namespace {

const QSize sidePictureSize(122, 306);

// The picture is a pixel or two larger than the box inside its frame: show its middle.
QPixmap centredIn(const QPixmap &picture, const QSize &room)
{
    const qreal ratio = picture.devicePixelRatio();
    const QSize size = picture.deviceIndependentSize().toSize();
    if (size.width() <= room.width() && size.height() <= room.height())
        return picture;
    const QSize kept = size.boundedTo(room);
    const QRect middle(QPoint((size.width() - kept.width()) / 2, (size.height() - kept.height()) / 2), kept);
    QPixmap cut = picture.copy(QRectF(QPointF(middle.topLeft()) * ratio, QSizeF(kept) * ratio).toRect());
    cut.setDevicePixelRatio(ratio);
    return cut;
}

QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

TextWindow::TextWindow(const QString &textResource, const QColor &textColour, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_picture(new QLabel(this)), m_text(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Помощь"));
    setWindowIcon(Pictures::programIcon());
    // 661 x 346 outside on a usual frame: the picture and the text with a 5 pixel margin.
    setFixedSize(655, 315);
    move(35, 105);

    m_picture->setGeometry(5, 5, 120, 305);
    m_picture->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_picture->setLineWidth(1);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setPixmap(
        centredIn(Pictures::render(QStringLiteral("side"), sidePictureSize, devicePixelRatioF()),
                  m_picture->contentsRect().size()));

    m_text->setGeometry(130, 5, 520, 305);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    QPalette colours = m_text->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, textColour);
    m_text->setPalette(colours);
    m_text->setPlainText(resourceText(textResource));

    // Esc closes the window like any dialog-like window; closing only hides it.
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void TextWindow::present()
{
    // Placed when first shown; later the window opens where the user left it.
    if (!m_placed) {
        m_placed = true;
        ScreenFit::openInside(this, size(), pos());
    }
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

HelpWindow::HelpWindow(QWidget *parent) : TextWindow(QStringLiteral(":/app/help.txt"), AppInfo::navy, parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    textBox()->setAccessibleName(QStringLiteral("Помощь"));
}

LicenceWindow::LicenceWindow(QWidget *parent)
    : TextWindow(QStringLiteral(":/app/licence.txt"), QColor(Qt::black), parent)
{
    setObjectName(QStringLiteral("LicenceWindow"));
    textBox()->setAccessibleName(QStringLiteral("Лицензионное соглашение"));
}
