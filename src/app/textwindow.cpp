/*
 * Builds read-only text windows: a framed picture at a fixed spot on the left and a QTextBrowser
 * filling the rest, its text loaded from a compiled-in resource as plain text or Markdown.
 * TextWindow places itself once, on the first present(), through the virtual placeFirst(); later
 * calls only restore, show and raise it. HelpWindow lets the window be resized, gives every
 * Markdown heading an anchor made from its text so links and tab lookups can scroll to it, and on
 * first show tries to sit below a screen rectangle it was told to keep clear. LicenceWindow only
 * chooses its title, resource and colour.
 */
#include "textwindow.h"

#include "appinfo.h"
#include "pictures.h"
#include "screenfit.h"

#include <algorithm>

#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>

namespace {

// The picture is rendered at this size, larger than the 118 x 303 contents of the 120 x 305 box
// with its 1-pixel frame; centredIn trims the excess.
const QSize sidePictureSize(122, 306);
const QRect pictureGeometry(5, 5, 120, 305);
// The text starts 5 pixels right of the picture box's right edge at 125.
const int textLeft = 130;
const int margin = 5;
// The licence window's content: the picture and the text with a 5 pixel margin; 661 x 346 outside
// on a usual frame.
const QSize classicSize(655, 315);
// The guide is long: it gets room for its tables and can be made larger or smaller.
const QSize helpSize(800, 560);
const QSize helpMinimum(480, 320);
// A title bar and a border, until the window manager has drawn the real ones.
const QMargins estimatedFrame(4, 28, 4, 4);

// The picture is a pixel or two larger than the box inside its frame: show its middle.
QPixmap centredIn(const QPixmap &picture, const QSize &room)
{
    // The fit test uses device-independent pixels, but the copy is taken in device pixels. At
    // ratio 2, a 122 x 306 picture in 118 x 303 of room keeps 118 x 303 from offset (2, 1), copied
    // as a 236 x 606 rectangle from (4, 2).
    const qreal ratio = picture.devicePixelRatio();
    const QSize size = picture.deviceIndependentSize().toSize();
    // A picture that already fits is returned unchanged, even when it is smaller than the room.
    if (size.width() <= room.width() && size.height() <= room.height())
        return picture;
    const QSize kept = size.boundedTo(room);
    const QRect middle(QPoint((size.width() - kept.width()) / 2, (size.height() - kept.height()) / 2), kept);
    QPixmap cut = picture.copy(QRectF(QPointF(middle.topLeft()) * ratio, QSizeF(kept) * ratio).toRect());
    // The cut carries the same ratio, so the label lays it out at its logical size.
    cut.setDevicePixelRatio(ratio);
    return cut;
}

QString resourceText(const QString &path)
{
    QFile file(path);
    // A resource that cannot be opened gives an empty text, and the window opens blank.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QMargins frameOf(const QWidget *window)
{
    // A hidden window has no frame from the window manager yet, so the estimate stands in for it.
    if (!window->isVisible())
        return estimatedFrame;
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    // Each side is the gap between the outer frame and the client area on that side.
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

} // namespace

TextWindow::TextWindow(const QString &title, const QString &textResource, Format format,
                       const QColor &textColour, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_picture(new QLabel(this)), m_text(new QTextBrowser(this))
{
    setWindowTitle(title);
    setWindowIcon(Pictures::programIcon());
    setFixedSize(classicSize);
    // This position and the size are what the default placeFirst hands to ScreenFit::openInside.
    move(35, 105);

    m_picture->setGeometry(pictureGeometry);
    m_picture->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_picture->setLineWidth(1);
    m_picture->setAlignment(Qt::AlignCenter);
    // Rendering at the widget's device pixel ratio keeps the picture sharp on high-density
    // screens.
    m_picture->setPixmap(
        centredIn(Pictures::render(QStringLiteral("side"), sidePictureSize, devicePixelRatioF()),
                  m_picture->contentsRect().size()));

    // At the classic size the text box is 655 - 130 - 5 = 520 wide and 315 - 10 = 305 high.
    m_text->setGeometry(textLeft, margin, classicSize.width() - textLeft - margin,
                        classicSize.height() - 2 * margin);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QTextEdit::WidgetWidth);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_text->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // A link moves within the text. The browser's own handling would load the link as a new
    // source, which for a text set from a resource means an empty page.
    m_text->setOpenLinks(false);
    connect(m_text, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
        // Only links within the document, such as "#section", scroll the text. Any other link,
        // including one to a web address, does nothing.
        if (link.isRelative() && link.path().isEmpty() && link.hasFragment())
            m_text->scrollToAnchor(link.fragment(QUrl::FullyDecoded));
    });
    QPalette colours = m_text->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, textColour);
    m_text->setPalette(colours);
    // The resource is read once, here. HelpWindow's constructor depends on the document already
    // being filled when it walks the headings.
    const QString text = resourceText(textResource);
    if (format == Format::Markdown)
        m_text->setMarkdown(text);
    else
        m_text->setPlainText(text);

    // Esc closes the window like any dialog-like window; closing only hides it.
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void TextWindow::placeFirst()
{
    ScreenFit::openInside(this, size(), pos());
}

void TextWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The left, top, right and bottom gaps stay as built. The max(1, …) keeps the size positive
    // when the window is narrower than 135 or lower than 10.
    m_text->setGeometry(textLeft, margin, std::max(1, width() - textLeft - margin),
                        std::max(1, height() - 2 * margin));
}

void TextWindow::present()
{
    // Placement happens only once, so later calls leave the window where the user moved it.
    if (!m_placed) {
        m_placed = true;
        placeFirst();
    }
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

HelpWindow::HelpWindow(QWidget *parent)
    : TextWindow(QStringLiteral("Помощь"), QStringLiteral(":/app/user-guide.md"), Format::Markdown, AppInfo::navy,
                 parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setMinimumSize(helpMinimum);
    // This lifts the upper limit set by the base class's setFixedSize; the lower limit comes from
    // helpMinimum.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(helpSize);
    textBox()->setAccessibleName(QStringLiteral("Помощь"));

    // Markdown headings carry no anchors of their own: each gets the one its link in the contents
    // names.
    QSet<QString> taken;
    for (QTextBlock block = textBox()->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0 || block.text().isEmpty())
            continue;
        QString anchor = anchorOf(block.text());
        // Repeated headings get a number: a second "Setup" becomes "setup-1", a third "setup-2".
        for (int n = 1; taken.contains(anchor); ++n)
            anchor = anchorOf(block.text()) + u'-' + QString::number(n);
        taken.insert(anchor);
        QTextCursor cursor(block);
        // The cursor selects the whole heading, and mergeCharFormat adds the anchor without losing
        // the heading's bold or size.
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorNames({anchor});
        cursor.mergeCharFormat(format);
    }
}

QString HelpWindow::anchorOf(const QString &heading)
{
    // The text is lower-cased, spaces become hyphens, and any other character that is not a
    // letter, number, mark, hyphen or underscore is dropped. "Rooms & Walls" gives "rooms--walls".
    QString anchor;
    for (const QChar c : heading.toLower()) {
        if (c.isLetterOrNumber() || c.isMark() || c == u'-' || c == u'_')
            anchor += c;
        else if (c == u' ')
            anchor += u'-';
    }
    return anchor;
}

QString HelpWindow::tabSection(const QString &tabCaption) const
{
    // The heading must contain the caption in guillemets, for example «Rooms»; a bare mention of
    // the word does not match.
    const QString named = u'«' + tabCaption + u'»';
    for (QTextBlock block = textBox()->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0 || !block.text().contains(named))
            continue;
        // The first anchor name found in the heading is the one the constructor gave it.
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QStringList names = fragment.fragment().charFormat().anchorNames();
            if (!names.isEmpty())
                return names.first();
        }
    }
    return {};
}

void HelpWindow::presentTab(const QString &tabCaption)
{
    present();
    const QString anchor = tabSection(tabCaption);
    if (anchor.isEmpty())
        textBox()->verticalScrollBar()->setValue(0);
    else
        textBox()->scrollToAnchor(anchor);
}

void HelpWindow::placeFirst()
{
    // With no area to keep clear, the window is placed the way every TextWindow is.
    if (!m_keepClear.isValid()) {
        TextWindow::placeFirst();
        return;
    }
    // The screen is the one under the area's centre, or else the one under the pointer. With
    // neither, the window stays where the constructor put it.
    QScreen *screen = QGuiApplication::screenAt(m_keepClear.center());
    if (!screen)
        screen = ScreenFit::screenUnderPointer();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = frameOf(this);
    // Below the area to keep clear where the guide has room there, else as high as the screen lets
    // it be seen whole.
    QRect room = available;
    // The window goes below the area only if the space there holds the minimum height plus the
    // frame. With the screen's bottom at 1079, the area's bottom at 120 and a 28 + 4 frame, 959 >=
    // 352, so the room starts at 121.
    if (available.bottom() - m_keepClear.bottom() >= helpMinimum.height() + frame.top() + frame.bottom())
        room.setTop(m_keepClear.bottom() + 1);
    // The window lines up with the area's left edge, but never further left than the room.
    const QPoint preferred(std::max(m_keepClear.left(), room.left()) + frame.left(), room.top() + frame.top());
    // helpSize is shrunk to what the room holds inside the frame, then raised to helpMinimum. In a
    // 1920 x 959 room with the estimated frame, 800 x 560 fits as it is.
    const QSize content = helpSize.boundedTo(room.marginsRemoved(frame).size()).expandedTo(helpMinimum);
    const ScreenFit::Placement placement = ScreenFit::place(content, frame, room, preferred);
    // A visible window keeps its screen; only a hidden one is moved to the chosen screen first.
    if (!isVisible())
        setScreen(screen);
    resize(placement.geometry.size());
    // The placement's rectangle is taken as the client area, and move() takes the outer top-left,
    // so the frame's left and top are subtracted.
    move(placement.geometry.topLeft() - QPoint(frame.left(), frame.top()));
}

LicenceWindow::LicenceWindow(QWidget *parent)
    : TextWindow(QStringLiteral("Лицензионное соглашение"), QStringLiteral(":/app/licence.txt"), Format::Plain,
                 QColor(Qt::black), parent)
{
    setObjectName(QStringLiteral("LicenceWindow"));
    textBox()->setAccessibleName(QStringLiteral("Лицензионное соглашение"));
}
