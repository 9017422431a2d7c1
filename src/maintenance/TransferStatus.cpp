/*
 * Builds the status labels and the retry and close buttons as children of the given form, places
 * them in its layout and hands them back through reference parameters. The widgets have the form
 * as parent and are deleted with it. No signals are connected here, so the caller wires the
 * buttons and shows them when needed.
 */
#include "maintenance/TransferStatus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

namespace {

QLabel* StatusLine(QWidget* form, const char* name)
{
    auto* label = new QLabel(form);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    // Plain text keeps a message that holds < or & from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

void AddStatusLines(QWidget* form, QVBoxLayout* outer, int minimumWidth, QLabel*& lblElapsed, QLabel*& lblStatus)
{
    lblElapsed = StatusLine(form, "lblElapsed");
    lblElapsed->setMinimumWidth(minimumWidth);
    outer->addWidget(lblElapsed);
    lblStatus = StatusLine(form, "lblStatus");
    lblStatus->setStyleSheet(QStringLiteral("color: #800000;"));
    outer->addWidget(lblStatus);
}

void AddRetryRow(QWidget* form, QVBoxLayout* outer, const QString& retryText, QPushButton*& cmdReTry, QPushButton*& cmdClose)
{
    auto* row = new QHBoxLayout;
    cmdReTry = new QPushButton(retryText, form);
    cmdReTry->setObjectName(QStringLiteral("cmdReTry"));
    cmdClose = new QPushButton(QStringLiteral("Close"), form);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    row->addStretch();
    row->addWidget(cmdReTry);
    row->addWidget(cmdClose);
    row->addStretch();
    outer->addLayout(row);
    cmdReTry->hide();
    cmdClose->hide();
}

} // namespace ks
