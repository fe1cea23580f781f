#pragma once

#include "value.h"

#include <vector>

// A value point that carries a fixed number of values, the wires, numbered from 0. Each wire is
// read anew when asked for; a wire outside the range answers an empty value.
class Cable
{
public:
    Cable() = default;
    explicit Cable(std::vector<ValueSource> wires) : m_wires(std::move(wires)) {}

    int size() const { return int(m_wires.size()); }
    Value wire(int k) const
    {
        if (k < 0 || k >= size())
            return {};
        return read(m_wires[std::size_t(k)]);
    }

private:
    std::vector<ValueSource> m_wires;
};

// A cable as seen by its reader: fetched anew whenever the reader computes.
using CableSource = std::function<Cable()>;
