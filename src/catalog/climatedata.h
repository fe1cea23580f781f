#pragma once

#include <cstddef>

// The climate catalogue as compiled in: one entry per settlement, in catalogue order (country,
// then region, then settlement). Texts are UTF-8; a value the catalogue lacks is nullptr.
// climatedata.cpp is generated from resources/climate.csv by scripts/gen_climate.py.
namespace ClimateData {

struct Row
{
    const char *country;
    const char *region;
    const char *settlement;
    const char *designTemperature;
    const char *heatingMeanTemperature;
    const char *heatingDays;
    // Where the figures come from: "reference", "sp131-2012", "dstu-2010", two of them joined by
    // "+", or "nearest:<station> (<source of the station>)".
    const char *source;
};

extern const Row rows[];
extern const std::size_t rowCount;

} // namespace ClimateData
