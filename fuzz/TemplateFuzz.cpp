// The report template reader on any document: a template it cannot use is a ReportError.
#include "platform/report/ReportError.h"
#include "platform/report/Template.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        ks::report::ParseTemplate(json, QStringLiteral("fuzz.rpt"));
    } catch (const ks::report::ReportError&) {}
    return 0;
}
