#include "messagelanguage.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cstddef>

extern const unsigned char heatfuelEnglishMessages[];
extern const std::size_t heatfuelEnglishMessagesSize;

QTranslator *installEnglishMessages(QCoreApplication &app)
{
    auto *english = new QTranslator(&app);
    if (!english->load(heatfuelEnglishMessages, int(heatfuelEnglishMessagesSize)) ||
        !QCoreApplication::installTranslator(english)) {
        delete english;
        return nullptr;
    }
    return english;
}
