#include "startup.h"

#include "pictures.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStyleFactory>
#include <QTranslator>

#include <algorithm>

bool wantsMakerInfo(const QStringList &arguments)
{
    return arguments.size() > 1 && arguments.at(1) == QLatin1String("/ih");
}

QString makerInfoText()
{
    return QStringLiteral("Сделано на C++ с Qt %1.").arg(QString::fromLatin1(qVersion()));
}

void showMakerInfo()
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("heatfuel"), makerInfoText(), QMessageBox::Ok);
    box.exec();
}

bool handleMakerInfo(const QStringList &arguments)
{
    if (!wantsMakerInfo(arguments))
        return false;
    showMakerInfo();
    return true;
}

QString projectFileArgument(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return {};
    const QString &first = arguments.at(1);
    // The maker-information switch in other letters has always started the program as usual.
    if (first.startsWith(QLatin1Char('-')) || first.compare(QLatin1String("/ih"), Qt::CaseInsensitive) == 0)
        return {};
    return first;
}

namespace {

// The words of Qt's file dialogs that its Russian translations lack: the kind of an entry.
class FileKindWords : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *source, const char *, int) const override
    {
        const QByteArrayView where(context);
        if (where != "QAbstractFileIconProvider" && where != "QFileIconProvider" && where != "QFileSystemModel")
            return {};
        const QByteArrayView word(source);
        if (word == "Folder" || word == "File Folder")
            return QStringLiteral("Папка");
        if (word == "Drive")
            return QStringLiteral("Диск");
        if (word == "File")
            return QStringLiteral("Файл");
        if (word == "%1 File")
            return QStringLiteral("Файл %1");
        if (word == "Alias" || word == "Shortcut")
            return QStringLiteral("Ярлык");
        return {};
    }
};

} // namespace

bool installQtTranslations(QApplication &app)
{
    // The whole interface is Russian, whatever the desktop's language: dates and sizes in Qt's
    // dialogs too. Whole numbers are written without thousands separators, as the messages write
    // them («Помещение 5000»).
    QLocale russian(QLocale::Russian, QLocale::Russia);
    russian.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(russian);
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    if (!QCoreApplication::installTranslator(translator))
        return false;
    // Installed last, so asked first.
    QCoreApplication::installTranslator(new FileKindWords(&app));
    return true;
}

QString installedFamily(const QStringList &candidates)
{
    // Only the candidates are asked about their letters: listing every installed family with
    // Cyrillic has the font system load the character map of each, which is most of the time the
    // program needs before its splash shows. The names are looked up in the one list of families
    // rather than one by one, as asking for each has the font system run its whole substitution
    // rules for it. A family made by several foundries is listed once per foundry, as
    // "Family [Foundry]".
    if (candidates.isEmpty())
        return {};
    const QStringList families = QFontDatabase::families();
    const auto installed = [&families](const QString &family) {
        return std::any_of(families.cbegin(), families.cend(), [&family](const QString &listed) {
            const qsizetype bracket = listed.indexOf(QLatin1String(" ["));
            return QStringView(listed)
                       .left(bracket < 0 ? listed.size() : bracket)
                       .compare(family, Qt::CaseInsensitive) == 0;
        });
    };
    for (const QString &family : candidates) {
        if (installed(family) && QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic))
            return family;
    }
    return {};
}

QFont applicationFont()
{
    // Liberation Sans and Arimo are drawn to Arial's metrics; Arial itself where it is installed.
    static const QStringList arialMetric{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                         QStringLiteral("Arial")};
    QFont font = QApplication::font();
    if (const QString family = installedFamily(arialMetric); !family.isEmpty())
        font.setFamily(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

void setUpApplication(QApplication &app, const QStringList &arguments)
{
    QApplication::setApplicationName(QStringLiteral("heatfuel"));
    QApplication::setApplicationDisplayName(QString());
    QGuiApplication::setDesktopFileName(QStringLiteral("heatfuel"));
    QApplication::setWindowIcon(Pictures::programIcon());
    // The windows are laid out in fixed pixels; Fusion draws the same everywhere, so what fits
    // here fits on every desktop. A style asked for explicitly still wins.
    const bool styleAskedFor =
        qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE") ||
        std::any_of(arguments.cbegin(), arguments.cend(), [](const QString &argument) {
            return argument == QLatin1String("-style") || argument.startsWith(QLatin1String("-style="));
        });
    if (!styleAskedFor)
        app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(applicationFont());
    installQtTranslations(app);
}
