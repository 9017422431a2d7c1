// Where the tests find the ksreport tool of their build.
#include "PdfReadBack.h"

namespace ks::test {

QString KsreportPath()
{
    return QStringLiteral(KSREPORT_PATH);
}

} // namespace ks::test
