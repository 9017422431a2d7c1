// The leg splits of a relay team of "Entry by Event": written by the best-relay builder, shown
// in a small list on a right click on the relay grid.
#include "entries/frmEntEv.h"

#include "base/LocalText.h"
#include "core/MarkFormatting.h"
#include "data/DatabaseGlobals.h"
#include "entries/EntEvShared.h"
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/RecordsetModel.h"

#include <QEvent>

namespace ks {

void frmEntEv::ConfigureSplitGrid()
{
    ui::DataGrid* g = TDBGSplits;
    g->setVisible(false);
    entev::GridLook(g);
    g->clearColumns();
    entev::AddColumn(g, GetLocalText(561, "Splits"), QString(), 1000, Qt::AlignLeft, Qt::AlignLeft);
    entev::AddColumn(g, QString(), QString(), 45, Qt::AlignLeft);
    g->applyColumns();
    g->unboundColumnFetch = [this](const QVariant& bm, int col) -> QVariant {
        db::Recordset clone;
        if (col != 0 || !positionClone(clone, splitList_, bm))
            return {};
        return QString::number(clone.Value(QStringLiteral("SplitIndex")).nzLong() + 1) + QLatin1Char(' ')
               + FormatTime(qint32(clone.Value(QStringLiteral("Split")).nzLong()), true);
    };
    g->fetchRowStyle = [this](const QVariant& bm, ui::GridStyle& style) {
        db::Recordset clone;
        if (positionClone(clone, splitList_, bm) && clone.Value(QStringLiteral("RelayLeg")).nzString() == QLatin1String("*"))
            style.backColor = QColor(192, 255, 192);
    };
    connect(g, &ui::DataGrid::MouseDown, g, [g](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { g->setVisible(false); });
}

void frmEntEv::AddRelayEntrySplit(qint32 relay, int leg, qint32 time, bool fromRelayLeg)
{
    // Tried once: a failing write is reported once and the leg is left out.
    try {
        splitsTable_.SetIndex(QStringLiteral("PrimaryKey"));
        splitsTable_.Seek(QStringLiteral("="), db::Variant(relay), db::Variant::fromByte(leg));
        if (splitsTable_.NoMatch()) {
            splitsTable_.AddNew();
        } else {
            splitsTable_.Edit();
            // A time that replaces a relay leg's is not one unless it is a leg's too.
            if (!fromRelayLeg)
                splitsTable_.SetValue(QStringLiteral("RelayLeg"), db::Variant::null());
        }
        splitsTable_.SetValue(QStringLiteral("Split"), time);
        splitsTable_.SetValue(QStringLiteral("SplitIndex"), db::Variant::fromByte(leg));
        splitsTable_.SetValue(QStringLiteral("SplitID"), relay);
        if (fromRelayLeg)
            splitsTable_.SetValue(QStringLiteral("RelayLeg"), QStringLiteral("*"));
        splitsTable_.Update();
    } catch (const std::exception& e) {
        if (splitsTable_.IsOpen() && splitsTable_.EditMode() != 0)
            splitsTable_.CancelUpdate();
        ui::MsgBox(GetLocalText(9732, "Could not store the leg split.") + QStringLiteral("\r") + QString::fromUtf8(e.what()));
    }
}

} // namespace ks
