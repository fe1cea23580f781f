/*
 * Keeps each room's volume, temperature and characteristic as numbers in three parallel lists that
 * stay index-aligned, reading them once when a room is inserted or set, and counts every change in
 * a revision. run() checks the shared inputs and then each room, computes the loads of the rooms
 * that pass through RoomLoads::Compute, rounds them with shownValue, and sums them into totals.
 * Failures go to the optional ErrorSink and into a per-room list. A pass remembers its revision
 * and inputs, so calling run() again with neither changed does nothing. lists() wraps that pass's
 * texts and figures in sources that format a load only when it is read.
 */
#include "roompass.h"

#include "errorsink.h"
#include "exactsum.h"
#include "numbertext.h"
#include "plausibleranges.h"
#include "roomloads.h"

#include <cmath>
#include <limits>

namespace {

// Marks a load a room has no figure for: the lists show it as empty text and the sums skip it by
// its NaN.
constexpr double noFigure = std::numeric_limits<double>::quiet_NaN();

} // namespace

// The sink may be null; every report below is guarded, so the pass then only records failures.
RoomPass::RoomPass(ErrorSink *errors, QObject *parent) : QObject(parent), m_errors(errors) {}

RoomPass::~RoomPass() = default;

void RoomPass::insertRoom(qsizetype index, QStringView volume, QStringView temperature,
                          QStringView characteristic)
{
    // An index equal to roomCount() appends; anything else outside the list is ignored without a
    // change or a revision bump.
    if (index < 0 || index > roomCount())
        return;
    m_volumes.insert(index, readNumber(volume));
    m_temperatures.insert(index, readNumber(temperature));
    m_characteristics.insert(index, readNumber(characteristic));
    // While no room failed the failure list stays empty; otherwise it is kept aligned with the
    // rooms, and a new room gets none.
    if (!m_failures.isEmpty())
        m_failures.insert(index, std::nullopt);
    // Any change of the rooms bumps the revision, which is what makes the next run() compute
    // again.
    ++m_revision;
}

void RoomPass::setRoom(qsizetype index, QStringView volume, QStringView temperature,
                       QStringView characteristic)
{
    if (index < 0 || index >= roomCount())
        return;
    // Even with the same numbers the room is another one: its name may have changed.
    m_volumes[index] = readNumber(volume);
    m_temperatures[index] = readNumber(temperature);
    m_characteristics[index] = readNumber(characteristic);
    ++m_revision;
}

void RoomPass::removeRoom(qsizetype index)
{
    if (index < 0 || index >= roomCount())
        return;
    m_volumes.removeAt(index);
    m_temperatures.removeAt(index);
    m_characteristics.removeAt(index);
    if (!m_failures.isEmpty())
        m_failures.removeAt(index);
    ++m_revision;
}

void RoomPass::clearRooms()
{
    m_volumes.clear();
    m_temperatures.clear();
    m_characteristics.clear();
    m_failures.clear();
    ++m_revision;
}

// Only capacity changes, so neither the failure list nor the revision is touched.
void RoomPass::reserveRooms(qsizetype count)
{
    m_volumes.reserve(count);
    m_temperatures.reserve(count);
    m_characteristics.reserve(count);
}

std::optional<Failure> RoomPass::failure(qsizetype index) const
{
    // Covers an empty failure list (no room failed, or no pass yet) as well as indexes past it.
    return index >= 0 && index < m_failures.size() ? m_failures.at(index) : std::nullopt;
}

// Reports every bad input, not just the first; a load's own inputs are checked only when the
// project asks for that load.
bool RoomPass::checkInputs(const RoomPassInputs &in)
{
    bool ok = true;
    const auto check = [&](Quantity quantity, double value) {
        if (const auto error = PlausibleRanges::rule(quantity).check(value)) {
            ok = false;
            if (m_errors)
                m_errors->report(*error);
        }
    };
    // The temperatures every load is compared with; the report prints t_o and t_avg whatever is
    // calculated.
    check(Quantity::HeatingDesignTemperature, in.outdoorTemperature);
    if (in.ventilation)
        check(Quantity::VentilationDesignTemperature, in.ventilationOutdoorTemperature);
    check(Quantity::HeatingMeanTemperature, in.meanTemperature);
    if (in.heating)
        check(Quantity::Correction, in.correction);
    if (in.ventilation)
        check(Quantity::VentilationCharacteristic, in.ventilationCharacteristic);
    return ok;
}

// The first reason why the room's wanted loads cannot be computed, or none. A load the project
// does not ask for (its switch is off) fails silently: it just gets no figures.
std::optional<Failure> RoomPass::check(const Room &room, const RoomPassInputs &in, bool *heatingOk,
                                      bool *ventilationOk) const
{
    // Range checks run in this order, whatever loads are asked for; the first value out of its
    // bounds is the failure.
    const double t = room.temperature;
    for (const auto &[quantity, value] : {std::pair{Quantity::RoomVolume, room.volume},
                                          {Quantity::RoomCharacteristic, room.characteristic},
                                          {Quantity::RoomTemperature, t}}) {
        const Bounds bounds = PlausibleRanges::of(quantity);
        if (!bounds.contains(value))
            return Failure::outOfRange(quantity, value, bounds);
    }

    const auto colder = [t](double outside, Quantity which) {
        // A room exactly at the outdoor temperature (18 °C against 18 °C) is AtOutdoor, one below
        // it is ColderThanOutdoor.
        return Failure::roomTemperature(t == outside ? FailureCode::AtOutdoor : FailureCode::ColderThanOutdoor, t,
                                        which, outside);
    };
    *heatingOk = t > in.outdoorTemperature;
    *ventilationOk = t > in.ventilationOutdoorTemperature;
    // The flags are set even for a load that is switched off: such a load is not reported, but a
    // false flag still leaves it without figures.
    if (!*heatingOk && in.heating)
        return colder(in.outdoorTemperature, Quantity::HeatingDesignTemperature);
    if (!*ventilationOk && in.ventilation)
        return colder(in.ventilationOutdoorTemperature, Quantity::VentilationDesignTemperature);
    // A room not warmer than the mean stops both loads; it is reported only if at least one load
    // is asked for.
    if (!(t > in.meanTemperature)) {
        *heatingOk = *ventilationOk = false;
        if (in.heating || in.ventilation)
            return Failure::roomTemperature(FailureCode::NotAboveMean, t, Quantity::HeatingMeanTemperature,
                                            in.meanTemperature);
    }
    return std::nullopt;
}

// `rooms` must have a row for every room kept here, since a failed room's name is read from it by
// index.
bool RoomPass::run(const RoomPassInputs &in, const TextCells &rooms)
{
    // Only the revision counter and the inputs decide whether to skip; the texts passed in are not
    // compared.
    if (m_hasPass && m_passRevision == m_revision && m_passInputs == in)
        return false;

    // The previous pass's figures go first: the new ones are made in place of them, unless a
    // column still reads them.
    m_passRooms.clear();
    m_figures.clear();
    m_figures.reserve(roomCount());
    m_failureCount = 0;

    // When the inputs fail, no room is checked or computed: every room keeps NaN figures and adds
    // nothing, yet none counts as failed; m_passFailed marks the pass instead.
    const bool inputsOk = checkInputs(in);
    m_passFailed = !inputsOk;
    ExactSum heatingMax, ventilationMax, heatingAverage, ventilationAverage;
    // Stays empty until the first failed room, then is sized to one entry per room.
    QList<std::optional<Failure>> failures;
    for (qsizetype i = 0; i < roomCount(); ++i) {
        const Room room{m_volumes.at(i), m_temperatures.at(i), m_characteristics.at(i)};
        RoomFigures figures{noFigure, noFigure, noFigure, noFigure};
        bool heatingOk = false;
        bool ventilationOk = false;
        std::optional<Failure> failure;
        if (inputsOk)
            failure = check(room, in, &heatingOk, &ventilationOk);
        if (inputsOk && !failure) {
            const double t = room.temperature;
            const double v = room.volume;
            // Operation by operation in the order of the formulas, so every figure is the very
            // double the formula gives; an operation that leaves the range of double makes the
            // whole room fail, as it would the formula.
            RoomLoads::Compute ventilation;
            // Separate accumulators, so an overflow in one load leaves the other load's figures
            // standing.
            RoomLoads::Compute heating;
            // The flag does not depend on the ventilation switch, so a load not asked for is still
            // computed and summed when the room allows it.
            if (ventilationOk) {
                const double max = RoomLoads::ventilationMax(ventilation, in.ventilationCharacteristic, t,
                                                             in.ventilationOutdoorTemperature, v);
                const double average = RoomLoads::ventilationAverage(ventilation, max, t, in.meanTemperature,
                                                                     in.ventilationOutdoorTemperature);
                if (!ventilation.overflow) {
                    // Rounded to the digits the lists show, so the totals equal the sum of what a
                    // reader sees.
                    figures.ventilationMax = shownValue(max);
                    figures.ventilationAverage = shownValue(average);
                }
            }
            if (heatingOk) {
                const double max = RoomLoads::heatingMax(heating, room.characteristic, v, t,
                                                         in.outdoorTemperature, in.correction);
                const double average =
                    RoomLoads::heatingAverage(heating, max, t, in.meanTemperature, in.outdoorTemperature);
                if (!heating.overflow) {
                    figures.heatingMax = shownValue(max);
                    figures.heatingAverage = shownValue(average);
                }
            }
            // Only the first applicable failure is kept: heating overflow, ventilation overflow,
            // then unprintable maxima. An unasked load that overflows just gets no figures.
            if (in.heating && heating.overflow)
                failure = Failure::ofFigure(FailureCode::Overflow, Quantity::HeatingLoad);
            else if (in.ventilation && ventilation.overflow)
                failure = Failure::ofFigure(FailureCode::Overflow, Quantity::VentilationLoad);
            // A load too large to be written as a number is no figure either.
            else if (in.heating && heatingOk && !PlausibleRanges::printable(figures.heatingMax))
                failure = Failure::outOfRange(Quantity::HeatingLoad, figures.heatingMax,
                                              PlausibleRanges::printableBounds());
            else if (in.ventilation && ventilationOk && !PlausibleRanges::printable(figures.ventilationMax))
                failure = Failure::outOfRange(Quantity::VentilationLoad, figures.ventilationMax,
                                              PlausibleRanges::printableBounds());
        }
        if (failure) {
            // A failed room loses both loads' figures, even one that was computed, so it
            // contributes nothing to the totals.
            figures = {noFigure, noFigure, noFigure, noFigure};
            ++m_failureCount;
            if (m_errors)
                m_errors->report({int(i), rooms.cell(i, NameColumn).toString(), *failure});
        } else {
            // A NaN figure (a load not computed) is skipped, so it adds nothing to its sum.
            for (const auto &[sum, item] : {std::pair{&heatingMax, figures.heatingMax},
                                            {&ventilationMax, figures.ventilationMax},
                                            {&heatingAverage, figures.heatingAverage},
                                            {&ventilationAverage, figures.ventilationAverage}})
                if (!std::isnan(item))
                    sum->add(item);
        }
        if (failure) {
            if (failures.isEmpty())
                failures.resize(roomCount());
            failures[i] = failure;
        }
        m_figures.push_back(figures);
    }
    // Replaces the old failure list; it stays empty when no room failed.
    m_failures = std::move(failures);

    m_totals = {heatingMax.value(), ventilationMax.value(), heatingAverage.value(),
                ventilationAverage.value()};
    for (const auto &[total, what] : {std::pair{&m_totals.heatingMax, Quantity::HeatingMaxTotal},
                                      {&m_totals.ventilationMax, Quantity::VentilationMaxTotal},
                                      {&m_totals.heatingAverage, Quantity::HeatingAverageTotal},
                                      {&m_totals.ventilationAverage, Quantity::VentilationAverageTotal}}) {
        // For example, two rooms of 6e14 each sum to 1.2e15: each is printable, the total is not.
        // It is then zeroed and reported as out of range, or as an overflow if the sum is
        // infinite.
        if (PlausibleRanges::printable(*total))
            continue;
        // Each room fits, their sum does not: the total cannot be shown, and counts as none.
        const double sum = *total;
        *total = 0.0;
        m_passFailed = true;
        if (m_errors)
            m_errors->report({-1, QString(),
                              std::isfinite(sum)
                                  ? Failure::outOfRange(what, sum, PlausibleRanges::printableBounds())
                                  : Failure::ofFigure(FailureCode::Overflow, what)});
    }
    // The pass's inputs and revision are stored only after computing, so the next call with the
    // same revision and inputs returns false at once.
    m_passRooms = rooms;
    m_passInputs = in;
    m_passRevision = m_revision;
    m_hasPass = true;
    return true;
}

// One list of a pass: a cell's text as it stands, or a load formatted as it is read.
class RoomPass::ListSource : public TextColumn::Source
{
public:
    // Two kinds of list: a null member pointer selects a column of cell texts, otherwise the given
    // load of each room's figures.
    ListSource(const TextCells &rooms, Column column) : m_rooms(rooms), m_column(column) {}
    ListSource(const QList<RoomFigures> &figures, double RoomFigures::*load) : m_figures(figures), m_load(load)
    {
    }

    qsizetype size() const override { return m_load ? m_figures.size() : m_rooms.rowCount(); }
    QStringView item(qsizetype index, ItemBuffer &buffer) const override
    {
        if (!m_load)
            return m_rooms.cell(index, m_column);
        const double value = m_figures.at(index).*m_load;
        // A NaN load (no figure) reads as an empty view; any other is formatted only when the item
        // is read.
        return std::isnan(value) ? QStringView() : numberItem(value, buffer);
    }

private:
    TextCells m_rooms;
    Column m_column = NameColumn;
    // Its own QList handle on the pass's figures: by Qt's implicit sharing, the clear() at the
    // next run leaves this copy intact.
    QList<RoomFigures> m_figures;
    double RoomFigures::*m_load = nullptr;
};

RoomLists RoomPass::lists() const
{
    const auto texts = [this](Column column) {
        return TextColumn(std::make_shared<const ListSource>(m_passRooms, column));
    };
    const auto loads = [this](double RoomFigures::*load) {
        return TextColumn(std::make_shared<const ListSource>(m_figures, load));
    };
    // Brace order must follow RoomLists' field order; the names column appears twice, the second
    // time for the ventilation lines.
    return {texts(NameColumn),
            loads(&RoomFigures::heatingMax),
            texts(CharacteristicColumn),
            texts(TemperatureColumn),
            texts(VolumeColumn),
            loads(&RoomFigures::heatingAverage),
            texts(NameColumn),
            loads(&RoomFigures::ventilationMax),
            loads(&RoomFigures::ventilationAverage)};
}
