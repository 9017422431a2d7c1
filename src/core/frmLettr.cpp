/*
 * Lists the unused relay letters from A up to the proposed one and hands the choice back in
 * LastLetter. The constructor does the main work: it gathers the letters in use into a set, then
 * adds each letter of the range that the set lacks. The OK handler overwrites LastLetter from the
 * current row; closing the window in another way leaves the caller's proposal in place.
 */
#include "core/frmLettr.h"

#include "base/LocalText.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Panel3D.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>

namespace ks {

frmLettr::frmLettr(const db::Recordset& relays, const QString& lastLetter, QWidget* owner)
    : ui::Dialog(owner), LastLetter(lastLetter)
{
    setWindowTitle(QStringLiteral("Select Relay Letter"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(ui::TwipsToPixelsX(3570), ui::TwipsToPixelsY(2550));

    lblFilter = new QLabel(QStringLiteral("Available Relay Letters"), this);
    lblFilter->setObjectName(QStringLiteral("lblFilter(0)"));
    lblFilter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblFilter->setWordWrap(true);
    lblFilter->setStyleSheet(QStringLiteral("color: #000080;"));
    lblFilter->setGeometry(ui::TwipsRect(120, 120, 1455, 495));

    lstLetter = new QListWidget(this);
    lstLetter->setObjectName(QStringLiteral("lstLetter"));
    lstLetter->setGeometry(ui::TwipsRect(1680, 120, 615, 1095));

    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(ui::TwipsRect(2520, 120, 855, 375));
    connect(cmdOk, &QPushButton::clicked, this, &frmLettr::cmdOk_Click);

    pnlBottext = new ui::Panel3D(this, QStringLiteral("pnlBottext"));
    pnlBottext->setGeometry(ui::TwipsRect(0, 1320, 3570, 1230));
    pnlBottext->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    formLoad(QStringLiteral("frmLettr"));

    pnlBottext->setCaption(GetLocalText(2002, "There are gaps in the consecutive lettering of your relays.")
                           + GetLocalText(2003, "  You can select one of the letters that fill the gap or the next "
                                                "available letter, which is last on the list."));

    // The letters in use, whatever the order of the rows.
    QSet<QString> used;
    // A closed recordset counts as no letters in use, so the whole range is offered.
    if (relays.IsOpen()) {
        // Walking a clone leaves the caller's current row where it was.
        db::Recordset copy = relays.Clone();
        // Eof and Bof together mean no rows, and MoveFirst is called only when there is a row to
        // go to. Letters are trimmed and put in upper case, so " b" takes B off the list.
        if (!copy.Eof() || !copy.Bof())
            for (copy.MoveFirst(); !copy.Eof(); copy.MoveNext())
                used.insert(copy.Value(QStringLiteral("Letter")).nzString().trimmed().toUpper());
        copy.Close();
    }
    // An empty proposal gives the code just below A, so the loop adds nothing. With A, B and D in
    // use and E proposed, the list holds C and E.
    const ushort last = LastLetter.isEmpty() ? ushort('A') - 1 : LastLetter.at(0).toUpper().unicode();
    for (ushort c = 'A'; c <= last; ++c) {
        const QString letter(QChar{c});
        if (!used.contains(letter))
            lstLetter->addItem(letter);
    }
    // The first row is preselected, so OK without a choice takes the lowest free letter, C in that
    // example.
    if (lstLetter->count() > 0)
        lstLetter->setCurrentRow(0);
    ui::CenterOnOwner(this, owner);
}

void frmLettr::cmdOk_Click()
{
    // With an empty list there is no current item, and LastLetter stays as it was.
    if (QListWidgetItem* item = lstLetter->currentItem())
        LastLetter = item->text();
    accept();
}

void frmLettr::LoadFormStrings()
{
    auto set = [](int id, const char* english, auto apply) {
        const QString text = GetLocalText(id, QString::fromLatin1(english));
        if (!text.isEmpty())
            apply(text);
    };
    set(1070, "Select Relay Letter", [this](const QString& t) { setWindowTitle(t); });
    set(223, "OK", [this](const QString& t) { cmdOk->setText(t); });
    set(1071, "Available Relay Letters", [this](const QString& t) { lblFilter->setText(t); });
}

} // namespace ks
