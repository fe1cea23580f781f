// The cost of the room pass's arithmetic: the four room formulas evaluated for a million rooms,
// with their arguments read from texts as the panels hand them over.

#include "calc/errorsink.h"
#include "calc/formulaevaluator.h"
#include "calc/numbertext.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Returns the steady-clock time elapsed since `since`, in seconds.
double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Returns a source that reads the text behind `field` each time it is called, so assigning a new
// text to `volume` or `temperature` changes what the evaluators see; the pointed-to strings must
// outlive the evaluators.
ValueSource text(const QString *field)
{
    return [field] { return Value(*field); };
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    constexpr int rooms = 1'000'000;

    // The initial data and the current room, as texts.
    const QString qv = QStringLiteral("0.37"), to = QStringLiteral("-30"), tavg = QStringLiteral("-4.1"),
                  a = QStringLiteral("1.08");
    // The current room's texts: they stay empty until the loop assigns them, and the sources built
    // by `text` read them.
    QString volume, temperature, q0;
    // With 4 volumes, 3 temperatures and 5 characteristics, the combinations repeat every 60
    // rooms; room 7, for instance, takes 3400, 20 and 0.38.
    const std::vector<QString> volumes = {QStringLiteral("250"), QStringLiteral("1200.5"),
                                          QStringLiteral("86"), QStringLiteral("3400")};
    const std::vector<QString> temperatures = {QStringLiteral("18"), QStringLiteral("20"),
                                               QStringLiteral("16")};
    const std::vector<QString> characteristics = {QStringLiteral("0.43"), QStringLiteral("0.38"),
                                                  QStringLiteral("0.52"), QStringLiteral("0.6"),
                                                  QStringLiteral("0.47")};

    ErrorSink errors;
    const auto created = Clock::now();
    // Four arguments, in the order %1 to %4. For volume 250 at 18 degrees this gives 0.37 * (18 -
    // -30) * 250 = 4440.
    FormulaEvaluator qvMax(QStringLiteral("%1 * (%2 - %3) * %4"), 4,
                           {text(&qv), text(&temperature), text(&to), text(&volume)}, &errors);
    // The first slot has no source; the loop passes the maximum to this evaluator through
    // `evaluate(max)`.
    FormulaEvaluator qvAvg(QStringLiteral("((%1 * (%2 - %3)) / (%2 - %4)) / 1000000"), 4,
                           {{}, text(&temperature), text(&tavg), text(&to)}, &errors);
    FormulaEvaluator qoMax(QStringLiteral("%1 * %2 * (%3 - %4) * %5"), 5,
                           {text(&q0), text(&volume), text(&temperature), text(&to), text(&a)}, &errors);
    FormulaEvaluator qoAvg(QStringLiteral("((%1 * (%2 - %3)) / (%2 - %4)) / 1000000"), 4,
                           {{}, text(&temperature), text(&tavg), text(&to)}, &errors);
    const double createSeconds = seconds(created);

    double checksum = 0;
    const auto started = Clock::now();
    for (int i = 0; i < rooms; ++i) {
        volume = volumes[std::size_t(i) % volumes.size()];
        temperature = temperatures[std::size_t(i) % temperatures.size()];
        q0 = characteristics[std::size_t(i) % characteristics.size()];
        // An average is evaluated only when its maximum is not an error.
        if (const Value max = qvMax.evaluate(); !max.isError())
            qvAvg.evaluate(max);
        if (const Value max = qoMax.evaluate(); !max.isError())
            qoAvg.evaluate(max);
        checksum += qoMax.result().toReal() + qvAvg.result().toReal() + qoAvg.result().toReal();
    }
    const double evaluateSeconds = seconds(started);

    // The room pass also turns every result into the text of its list.
    const auto formatted = Clock::now();
    qsizetype characters = 0;
    // Dividing by i + 1 gives each call a different number to format.
    for (int i = 0; i < rooms; ++i)
        characters += numberText(checksum / (i + 1)).size();
    const double textSeconds = seconds(formatted);

    std::printf("creating the 4 room evaluators:      %10.3f us\n", createSeconds * 1e6);
    // The per-evaluation figure divides by four evaluations for each room.
    std::printf("4 room formulas x %d rooms:     %10.3f s  (%.1f ns per room, %.1f ns per evaluation)\n",
                rooms, evaluateSeconds, evaluateSeconds * 1e9 / rooms, evaluateSeconds * 1e9 / (4.0 * rooms));
    std::printf("number text rule x %d:          %10.3f s  (%.1f ns per result)\n", rooms, textSeconds,
                textSeconds * 1e9 / rooms);
    std::printf("errors reported: %lld, checksum %s, %lld characters\n",
                static_cast<long long>(errors.messages().size()), qPrintable(numberText(checksum)),
                static_cast<long long>(characters));
    // The exit status is 1 when any evaluation reported an error.
    return errors.messages().isEmpty() ? 0 : 1;
}
