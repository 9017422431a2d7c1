/*
 * Keeps two typed times as hundredths of a second in times_ and derives the read-only boxes from
 * them. The work is done when an input box loses the focus, not while typing: the event filter
 * calls the handler of that box, which tidies the text, stores the number and recalculates. Sum
 * and difference use both times, the average only the first. Enter is turned into a focus move and
 * so takes the same path.
 */
#include "core/frmCalc.h"

#include "base/NumberText.h"
#include "core/MarkFormatting.h"
#include "core/MarkParsing.h"
#include "platform/ui/ElasticPanel.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Windows.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>
#include <limits>

namespace ks {

namespace {

QGroupBox* Frame(QWidget* parent, const QString& name, const QString& caption, const QRect& twips)
{
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    f->setGeometry(ui::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return f;
}

QLineEdit* Box(QWidget* parent, const QString& name, const QRect& twips, bool readOnly)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(ui::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    e->setReadOnly(readOnly);
    // A result box takes no focus, so Tab and Enter pass it by and its text is changed by the code
    // alone.
    if (readOnly) {
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
    }
    return e;
}

} // namespace

frmCalc::frmCalc(QWidget* owner)
    : ui::Form(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Time Calculator"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(ui::TwipsToPixelsX(3495), ui::TwipsToPixelsY(2190));

    vsElastic1 = new ui::ElasticPanel(this, QStringLiteral("vsElastic1"));
    vsElastic1->setGeometry(rect());

    // The position is relative to the frame around the box, so the four equal time frames can
    // share it.
    const QRect inner(120, 240, 975, 255);
    const char* captions[4] = {"Time 1", "Time 2", "Sum", "Difference"};
    const QPoint places[4] = {{120, 120}, {1440, 120}, {1440, 840}, {1440, 1440}};
    for (int i = 0; i < 4; ++i)
        SSFrame1.add(i, Frame(vsElastic1, ui::ArrayName(QStringLiteral("SSFrame1"), i), QString::fromLatin1(captions[i]),
                              QRect(places[i], QSize(1215, 615))));
    SSFrame2 = Frame(vsElastic1, QStringLiteral("SSFrame2"), QStringLiteral("Divide by"), QRect(120, 840, 1215, 1215));

    txtFrom.add(0, Box(SSFrame1(0), QStringLiteral("txtFrom(0)"), inner, false));
    txtFrom.add(1, Box(SSFrame1(1), QStringLiteral("txtFrom(1)"), inner, false));
    txtSum = Box(SSFrame1(2), QStringLiteral("txtSum"), inner, true);
    txtDiff = Box(SSFrame1(3), QStringLiteral("txtDiff"), inner, true);
    txtDivide = Box(SSFrame2, QStringLiteral("txtDivide"), QRect(420, 240, 375, 255), false);
    auto* average = new QLabel(QStringLiteral("Average"), SSFrame2);
    average->setObjectName(QStringLiteral("Label2(2)"));
    average->setAlignment(Qt::AlignCenter);
    average->setGeometry(ui::TwipsRect(120, 600, 975, 255));
    // The label sits in slot 2 and the button below in slot 1, with no other slots filled;
    // LoadFormStrings and cmdCalc_Click address them by these numbers.
    Label2.add(2, average);
    txtAverage = Box(SSFrame2, QStringLiteral("txtAverage"), QRect(120, 855, 975, 255), true);

    auto* exit = new QPushButton(QStringLiteral("Exit"), vsElastic1);
    exit->setObjectName(QStringLiteral("cmdCalc(1)"));
    exit->setGeometry(ui::TwipsRect(2760, 1680, 615, 375));
    cmdCalc.add(1, exit);
    connect(exit, &QPushButton::clicked, this, [this] { cmdCalc_Click(1); });

    // Only the three inputs are watched. An input added later needs the filter too, or leaving it
    // would recalculate nothing.
    for (QLineEdit* e : {txtFrom(0), txtFrom(1), txtDivide})
        e->installEventFilter(this);
    // Enter follows this order as well, because the event filter moves on with focusNextChild.
    setTabOrder(txtFrom(0), txtFrom(1));
    setTabOrder(txtFrom(1), txtDivide);
    setTabOrder(txtDivide, exit);

    formLoad(QStringLiteral("frmCalc"));
    ui::CenterOnOwner(this, owner);
    ui::SetTopMost(this, true);
}

frmCalc* frmCalc::Open(QWidget* owner)
{
    auto* calc = new frmCalc(owner);
    // The window deletes itself on closing, so the pointer returned by Open must not be used after
    // that.
    calc->setAttribute(Qt::WA_DeleteOnClose);
    calc->show();
    return calc;
}

void frmCalc::LoadFormStrings()
{
    // Index -1 stands in the entries that name no member of a control array.
    ui::ApplyCaptions(this, {
                                {QString(), -1, ui::CaptionProperty::Caption, 150},
                                {QStringLiteral("SSFrame1"), 0, ui::CaptionProperty::Caption, 999},
                                {QStringLiteral("SSFrame1"), 1, ui::CaptionProperty::Caption, 1001},
                                {QStringLiteral("SSFrame1"), 2, ui::CaptionProperty::Caption, 1002},
                                {QStringLiteral("SSFrame1"), 3, ui::CaptionProperty::Caption, 1003},
                                {QStringLiteral("SSFrame2"), -1, ui::CaptionProperty::Caption, 997},
                                {QStringLiteral("Label2"), 2, ui::CaptionProperty::Caption, 998},
                                {QStringLiteral("cmdCalc"), 1, ui::CaptionProperty::Caption, 1000},
                            });
}

void frmCalc::Calc()
{
    // The difference carries no sign: 1000 and 1250 hundredths give 250 in either order, and the
    // sum is 2250.
    const qint32 difference = std::abs(times_[0] - times_[1]);
    const qint32 sum = times_[0] + times_[1];
    txtDiff->setText(FormatTime(difference, true));
    txtSum->setText(FormatTime(sum, true));
    if (ValText(txtDivide->text()) > 0)
        showAverage();
}

// Divides Time 1 by the divisor, in hundredths: 24000 with a divisor of 4 gives 6000. Time 2 plays
// no part.
void frmCalc::showAverage()
{
    const double divisor = ValText(txtDivide->text());
    // Written as a negation so that a value that is not a number is turned away along with 0 and
    // negative ones.
    if (!(divisor > 0))
        return;
    // A divisor near 0 gives an average no time can show: the box stays empty then.
    const double average = RoundHalfEven(times_[0] / divisor);
    // The limit is tested while the average is still a double, since converting a double beyond
    // the range of qint32 is undefined. 6000 divided by 0.000001 is 6000000000, above 2147483647,
    // so the box is emptied.
    txtAverage->setText(average <= std::numeric_limits<qint32>::max() ? FormatTime(static_cast<qint32>(average), true)
                                                                      : QString());
}

void frmCalc::Form_Activate()
{
    txtFrom(0)->setFocus();
}

void frmCalc::txtFrom_LostFocus(int index)
{
    QLineEdit* box = txtFrom(index);
    // This test stands before times_ is indexed, as operator[] of the array checks no range.
    if (!box)
        return;
    // The box shows the full form; a hand-time "h" is dropped here and counts for nothing.
    bool hand = false;
    box->setText(ParseTimeText(box->text(), hand));
    // The number is taken from the text just written back, so what is stored matches what the box
    // shows.
    QString text = box->text();
    times_[std::size_t(index)] = TimeTextToHundredths(text);
    Calc();
}

void frmCalc::txtDivide_LostFocus()
{
    // A divisor that counts as 0 is replaced by 1, which makes the average equal to Time 1.
    if (ValText(txtDivide->text()) == 0)
        txtDivide->setText(QStringLiteral("1"));
    showAverage();
    // Leaving the divisor asks for the focus on Time 1 again, where the next calculation begins.
    txtFrom(0)->setFocus();
}

void frmCalc::cmdCalc_Click(int index)
{
    if (index == 1)
        close();
}

bool frmCalc::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter moves on like Tab and types nothing.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Returning true ends the key press here, so neither the line edit nor the window acts
            // on Enter.
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == txtFrom(0))
            txtFrom_LostFocus(0);
        else if (watched == txtFrom(1))
            txtFrom_LostFocus(1);
        else if (watched == txtDivide)
            txtDivide_LostFocus();
    }
    // Focus events are only observed and then passed on, because the line edit still has to handle
    // its own loss of focus.
    return ui::Form::eventFilter(watched, event);
}

void frmCalc::changeEvent(QEvent* event)
{
    // The event comes both when the window becomes active and when it stops being so; the second
    // test keeps the first case. Each return to the window therefore starts at Time 1.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    ui::Form::changeEvent(event);
}

} // namespace ks
