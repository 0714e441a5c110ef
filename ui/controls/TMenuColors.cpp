#include "TMenuColors.h"

#include <algorithm>

// Copies and compares the stored 24-bit colour values of one menu colour set.
void TMenuColors::CopyRange(const TMenuColors &source, TRole first, TRole last)
{
    // Inclusive on both ends, following TRole's order; first greater than last copies nothing.
    for (int i = first; i <= last; ++i)
        FColors[i] = source.FColors[i];
}

bool TMenuColors::operator==(const TMenuColors &other) const
{
    return std::equal(std::begin(FColors), std::end(FColors), std::begin(other.FColors));
}
