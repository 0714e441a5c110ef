#include "Platform_Numbers.h"

QString GermanNumber(double value, int decimals)
{
    return QString::number(value, 'f', decimals).replace(u'.', u',');
}
