#include "shell/centering.h"

#include <cfenv>
#include <cmath>

double RoundHalfEven(double value)
{
    // std::nearbyint rounds in the current mode; the program never leaves FE_TONEAREST,
    // which is round-half-to-even, but say so explicitly rather than rely on it.
    const int mode = std::fegetround();
    if (mode == FE_TONEAREST)
        return std::nearbyint(value);
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(mode);
    return rounded;
}

QPointF CenterInClientOrigin(double innerWidth, double innerHeight, double frameWidth, double frameHeight)
{
    const double h = RoundHalfEven(innerHeight);
    const double w = RoundHalfEven(innerWidth);
    const double left = RoundHalfEven((w - frameWidth) / 2.0);
    const double top = RoundHalfEven((h - frameHeight) / 2.0);
    return {left, top};
}

QPointF CentredOrigin(double outerWidth, double outerHeight, double innerWidth, double innerHeight)
{
    return {(outerWidth - innerWidth) / 2.0, (outerHeight - innerHeight) / 2.0};
}
