#pragma once

#include "numbertext.h"

#include <QString>

#include <cmath>

// The four loads of one room, each written once, as a function of the arithmetic it is given: with
// RoomLoads::Compute it computes the figure operation by operation in the order written, with
// RoomLoads::Write it writes itself with the values substituted ("0.09 * (18 - (-30)) * 25016").
// The averages take the maximum load as a number, as the report shows it.
namespace RoomLoads {

// Qv.max = q_v * (t_in - t_v) * V, kcal/h
template <class A> auto ventilationMax(A &a, double qv, double tIn, double tV, double volume)
{
    return a.mul(a.mul(a.num(qv), a.sub(a.num(tIn), a.num(tV))), a.num(volume));
}

// Qv.avg = Qv.max * (t_in - t_avg) / (t_in - t_v) / 1000000, Gcal/h
template <class A> auto ventilationAverage(A &a, double max, double tIn, double tMean, double tV)
{
    return a.div(a.div(a.mul(a.num(max), a.sub(a.num(tIn), a.num(tMean))), a.sub(a.num(tIn), a.num(tV))),
                 a.num(1000000.0));
}

// Qo.max = q0 * V * (t_in - t_o) * a, kcal/h
template <class A> auto heatingMax(A &a, double q0, double volume, double tIn, double tOut, double correction)
{
    return a.mul(a.mul(a.mul(a.num(q0), a.num(volume)), a.sub(a.num(tIn), a.num(tOut))), a.num(correction));
}

// Qo.avg = Qo.max * (t_in - t_avg) / (t_in - t_o) / 1000000, Gcal/h
template <class A> auto heatingAverage(A &a, double max, double tIn, double tMean, double tOut)
{
    return a.div(a.div(a.mul(a.num(max), a.sub(a.num(tIn), a.num(tMean))), a.sub(a.num(tIn), a.num(tOut))),
                 a.num(1000000.0));
}

// Doubles, each operation's result as the formula gives it; an operation whose result leaves the
// range of double marks the whole formula as overflowed.
struct Compute
{
    bool overflow = false;

    double num(double x) const { return x; }
    double sub(double x, double y) { return checked(x - y); }
    double mul(double x, double y) { return checked(x * y); }
    double div(double x, double y) { return checked(x / y); }

private:
    double checked(double x)
    {
        if (!std::isfinite(x))
            overflow = true;
        return x;
    }
};

// The formula's text: every number by the number text rule, a negative one in brackets, every
// difference in brackets.
struct Write
{
    QString num(double x) const { return x < 0 ? u'(' + numberText(x) + u')' : numberText(x); }
    QString sub(const QString &x, const QString &y) const { return u'(' + x + QStringLiteral(" - ") + y + u')'; }
    QString mul(const QString &x, const QString &y) const { return x + QStringLiteral(" * ") + y; }
    QString div(const QString &x, const QString &y) const { return x + QStringLiteral(" / ") + y; }
};

} // namespace RoomLoads
