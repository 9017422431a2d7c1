/*
 * Builds the part of the account table that the log-in dialogs have in common. Headings fill
 * layout row 0; then each account gets its two labels, and the dialog's callback completes the
 * row. The labels are handed back through the caller's arrays but belong to the dialog, which
 * deletes them.
 */
#include "data/AccountGrid.h"

#include "platform/ui/FormBase.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

namespace ks {

void AddAccountGrid(QWidget* dialog, QBoxLayout* outer, std::initializer_list<const char*> headings, std::span<QLabel*> headers,
                    std::array<QLabel*, kAccountCount>& loggedOn, std::array<QLabel*, kAccountCount>& computerName,
                    const std::function<void(int r, QGridLayout& grid)>& row)
{
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    int h = 0;
    for (const char* heading : headings) {
        // HEADERS needs at least as many slots as there are headings, since a span checks no
        // index. Heading 0 covers columns 0 and 1, so heading 1 goes to column 2 and heading 2 to
        // column 3.
        headers[size_t(h)] = new QLabel(QString::fromLatin1(heading), dialog);
        headers[size_t(h)]->setObjectName(ui::ArrayName(QStringLiteral("lblheader"), h));
        grid->addWidget(headers[size_t(h)], 0, h == 0 ? 0 : h + 1, 1, h == 0 ? 2 : 1);
        ++h;
    }
    for (int r = 0; r < kAccountCount; ++r) {
        loggedOn[size_t(r)] = new QLabel(dialog);
        loggedOn[size_t(r)]->setObjectName(ui::ArrayName(QStringLiteral("lblLoggedOn"), r));
        computerName[size_t(r)] = new QLabel(dialog);
        computerName[size_t(r)]->setObjectName(ui::ArrayName(QStringLiteral("lblComputerName"), r));
        grid->addWidget(loggedOn[size_t(r)], r + 1, 0);
        grid->addWidget(computerName[size_t(r)], r + 1, 1);
        row(r, *grid);
    }
}

} // namespace ks
