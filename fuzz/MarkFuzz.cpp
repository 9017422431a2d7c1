// The mark parsers on any typed text, for every kind of event: each answers or refuses with a
// message, never a crash. The first bytes choose the event and distance.
#include "core/MarkParsing.h"
#include "platform/ui/TestHost.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>

using namespace ks;

namespace {
ui::TestHost* gHost = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    static ui::ScopedTestHost host; // the refusals' messages are answered and forgotten
    gHost = &host;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static const qint32 distances[] = {0, 100, 200, 400, 800, 1500, 3000, 10000, 42195, 55, 110};
    const int event = data[0] % 40;
    const qint32 distance = distances[data[1] % (sizeof(distances) / sizeof(distances[0]))];
    const QString typed = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));
    qint32 mark = 0;
    QString exhibition, timing, unit;
    quint8 status = 0;
    QString text = typed;
    ParseMark(text, mark, exhibition, event, distance, status, timing, unit);
    text = typed;
    ParseEntryMark(text, mark, exhibition, event, distance, status, (data[0] & 0x80) ? QStringLiteral("E") : QStringLiteral("M"));
    text = typed;
    FieldMark(text, (data[1] & 0x80) ? QStringLiteral("E") : QStringLiteral("M"));
    text = typed;
    TimeTextToHundredths(text);
    text = typed;
    PointsMark(text);
    // Every refusal is expected here: accepted, nothing of the run stays with the host.
    gHost->acceptUnscripted();
    gHost->clear();
    return 0;
}
