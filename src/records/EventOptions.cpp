/*
 * Builds the radio buttons and the distance box for choosing an event, and supplies the caption
 * rows that go with them. Each button is registered in its option array under an index that
 * carries meaning: the event code, the distance, or the position of the kind. The caption rows
 * find the buttons by array name and that same index, so building and captioning have to agree on
 * both. The remaining functions change a choice or add a further frame of options.
 */
#include "records/EventOptions.h"

#include "core/EventCaptions.h"
#include "core/EventKinds.h"
#include "core/FormHelpers.h"
#include "data/ResultKinds.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/WindowKit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace ks {

namespace eventoptions {

struct DistanceCaption {
    int distance;
    const char* text;
};

constexpr DistanceCaption kDistances[] = {
    {0, "None"},  {55, "55"},   {60, "60"},     {80, "80"},   {100, "100"},   {110, "110"},
    {200, "200"}, {300, "300"}, {400, "400"},   {800, "800"}, {1500, "1500"}, {1600, "1600"},
    {2000, "2K"}, {3000, "3K"}, {3200, "3200"}, {5000, "5K"}, {10000, "10K"}, {1, "Custom"},
};

constexpr const char* kKinds[] = {"Individual", "Relay", "Sprint Medley", "Distance Medley", "Shuttle Hurdle Relay"};
// Runs parallel to kKinds: both are read with the same index 0 to 4, so the two arrays and the
// loops over them change together.
constexpr int kKindIds[] = {321, 358, 359, 360, 361};

} // namespace eventoptions

EventOptionControls MakeEventOptions(QWidget* form, bool superWeight, const char* kindsTitle)
{
    EventOptionControls c;
    c.events = new QGroupBox(form);
    c.events->setObjectName(QStringLiteral("SSFrameEvents"));
    auto* eg = new QGridLayout(c.events);
    c.SSOptEvent = new ui::OptionArray(form, QStringLiteral("SSOptEvent"));
    int n = 0;
    for (const EventOptionCaption& e : kEventOptionCaptions) {
        // Skipped before n is counted, so leaving the option out opens no gap in the grid.
        if (e.code == kEventSuperWeight && !superWeight)
            continue;
        auto* b = new QRadioButton(QString::fromLatin1(e.text), c.events);
        c.SSOptEvent->add(e.code, b);
        // Fills columns of ten from the top down: n = 12 lands in row 2 of column 1.
        eg->addWidget(b, n % 10, n / 10);
        ++n;
    }

    c.distances = new QGroupBox(QStringLiteral("Distance "), form);
    c.distances->setObjectName(QStringLiteral("SSFrame5"));
    auto* dg = new QGridLayout(c.distances);
    c.optDist = new ui::OptionArray(form, QStringLiteral("optDist"));
    n = 0;
    for (const eventoptions::DistanceCaption& d : eventoptions::kDistances) {
        auto* b = new QRadioButton(QString::fromLatin1(d.text), c.distances);
        c.optDist->add(d.distance, b);
        dg->addWidget(b, n % 9, n / 9);
        ++n;
    }
    c.txtDist = new QLineEdit(c.distances);
    c.txtDist->setObjectName(QStringLiteral("txtDist"));
    c.txtDist->setMaxLength(5);
    c.txtDist->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), c.txtDist));
    // The 18 distances fill two columns of nine, so n is 18 here and the box starts a third column
    // at row 0.
    dg->addWidget(c.txtDist, n % 9, n / 9);

    c.kinds = new QGroupBox(QString::fromLatin1(kindsTitle), form);
    c.kinds->setObjectName(QStringLiteral("SSFrame7"));
    auto* kl = new QVBoxLayout(c.kinds);
    c.SSOI_R = new ui::OptionArray(form, QStringLiteral("SSOI_R"));
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(eventoptions::kKinds[i]), c.kinds);
        c.SSOI_R->add(i, b);
        kl->addWidget(b);
    }
    return c;
}

std::vector<ui::CaptionItem> EventOptionCaptions()
{
    using P = ui::CaptionProperty;
    std::vector<ui::CaptionItem> t;
    // Only None and Custom have caption rows; the other distances keep the text from kDistances.
    t.push_back({QStringLiteral("optDist"), 0, P::Caption, 378});
    t.push_back({QStringLiteral("optDist"), 1, P::Caption, 395});
    t.push_back({QStringLiteral("SSFrame5"), -1, P::Caption, 377});
    for (int i = 0; i < 5; ++i)
        t.push_back({QStringLiteral("SSOI_R"), i, P::Caption, eventoptions::kKindIds[i]});
    for (const EventOptionCaption& e : kEventOptionCaptions)
        t.push_back({QStringLiteral("SSOptEvent"), e.code, P::Caption, e.id});
    return t;
}

void ClearEventOption(ui::OptionArray* options, int index)
{
    QAbstractButton* b = (*options)(index);
    if (!b || !b->isChecked())
        return;
    const bool exclusive = b->autoExclusive();
    const QSignalBlocker quiet(b);
    // Qt keeps the checked button of an auto-exclusive group checked, so setChecked(false) has no
    // effect until the flag is off. The flag is put back afterwards as it was found.
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(exclusive);
}

void ChooseEventKind(QWidget* form, int index, QString& irCode, int& eventCode)
{
    // Index 0 leaves eventCode as the caller passed it; a relay index overwrites it, counting up
    // from kEventOther, so 1 gives 19 and 4 gives 22.
    if (index == 0) {
        irCode = kKindIndividual;
        EnableEventOptions(form, true);
    } else {
        irCode = kKindRelay;
        eventCode = kEventOther + index;
        EnableEventOptions(form, false);
    }
}

ui::OptionArray* AddOptionFrame(QWidget* form, QBoxLayout* into, const char* name, const char* title, const char* options,
                                std::initializer_list<const char*> texts)
{
    QGroupBox* frame = ui::MakeFrame(form, QString::fromLatin1(name), title);
    ui::OptionArray* made = ui::MakeOptions(form, QString::fromLatin1(options), texts, new QVBoxLayout(frame));
    into->addWidget(frame);
    return made;
}

} // namespace ks
