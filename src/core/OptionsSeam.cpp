/*
 * Defines the shared settings; an offset of 24 is 0.24 seconds.
 */
#include "core/OptionsSeam.h"

namespace ks {

qint32 gOptFATUnder200 = 24;
qint32 gOptFATOver200 = 14;
qint32 gOptFATOver400 = 0;
quint8 gOptNoAge = 2;
quint8 gDateOrder = 0;
QDate gNoDate(1900, 1, 1);

} // namespace ks
