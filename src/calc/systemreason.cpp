#include "systemreason.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace {

class SystemReason
{
    Q_DECLARE_TR_FUNCTIONS(SystemReason)

public:
    // The English translation of each of these is the system's own text for the number.
    static QString of(int error)
    {
        switch (error) {
        case ENOENT:
            return tr("файл или папка не найдены");
        case EACCES:
            return tr("нет прав доступа");
        case EPERM:
            return tr("операция не разрешена");
        case ENOSPC:
            return tr("на диске нет свободного места");
        case EDQUOT:
            return tr("превышена дисковая квота");
        case EROFS:
            return tr("файловая система доступна только для чтения");
        case ENOTDIR:
            return tr("это не папка");
        case EISDIR:
            return tr("это папка");
        case EIO:
            return tr("ошибка ввода-вывода");
        case EFBIG:
            return tr("файл слишком велик");
        case ENAMETOOLONG:
            return tr("слишком длинное имя");
        case ENOMEM:
            return tr("не хватило памяти");
        case EMFILE:
            return tr("открыто слишком много файлов");
        case ENFILE:
            return tr("открыто слишком много файлов в системе");
        default:
            // The system's text in English: in the locale's language it could come in a code
            // page Qt does not read.
            return tr("системная ошибка (%1)").arg(systemEnglishReason(error));
        }
    }
};

} // namespace

QString systemReason(int error)
{
    return SystemReason::of(error);
}

QString systemEnglishReason(int error)
{
    if (const char *text = ::strerrordesc_np(error))
        return QString::fromUtf8(text);
    return QStringLiteral("error %1").arg(error);
}
