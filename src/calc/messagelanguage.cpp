/*
 * Loads the English message catalogue compiled into the program from a byte array, either
 * installing it for the whole application or keeping a separate uninstalled copy for direct
 * lookups.
 */
#include "messagelanguage.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cstddef>

extern const unsigned char heatfuelEnglishMessages[];
extern const std::size_t heatfuelEnglishMessagesSize;

QTranslator *installEnglishMessages(QCoreApplication &app)
{
    // Parented to `app` so that it lives as long as the application; on a failed load or install
    // it is deleted here instead.
    auto *english = new QTranslator(&app);
    if (!english->load(heatfuelEnglishMessages, int(heatfuelEnglishMessagesSize)) ||
        !QCoreApplication::installTranslator(english)) {
        delete english;
        return nullptr;
    }
    return english;
}

QString englishTranslation(const char *context, const char *source)
{
    // Kept for the whole run once loaded; never installed, so tr() stays the program's Russian.
    static const QTranslator *const english = [] {
        auto *translator = new QTranslator;
        // A failed load still keeps the empty translator, so every later lookup returns an empty
        // text.
        if (!translator->load(heatfuelEnglishMessages, int(heatfuelEnglishMessagesSize)))
            qWarning("The English messages could not be loaded");
        return translator;
    }();
    return english->translate(context, source);
}
